# Sourced by the package checks that make clean Debian systems: where this
# machine's apt takes Debian from, so that they work behind whatever mirror
# or proxy its owner has set up. apt knows each source by the Label of its
# Release file: "Debian" for the archive, "Debian-Security" for the
# security updates.
#
#   debian_sources SUITE   one-line sources for SUITE, SUITE-updates and
#                          SUITE-security, from this machine's archive

# archive_uri LABEL: the first of this machine's apt sources whose Release
# file carries LABEL; empty when there is none.
archive_uri() {
  apt-get indextargets --format '$(REPO_URI)' "Label: $1" 'Created-By: Packages' 2>/dev/null |
    awk 'NF && !seen[$0]++' | head -n 1
}

debian_sources() {
  local suite=$1 archive security
  archive=$(archive_uri Debian)
  if [ -z "$archive" ]; then
    # apt learns the labels from the Release files: none fetched yet.
    apt-get update -qq >/dev/null 2>&1 || true
    archive=$(archive_uri Debian)
  fi
  if [ -z "$archive" ]; then
    echo "no Debian archive among this machine's apt sources (apt-get indextargets names none labelled Debian)" >&2
    return 1
  fi
  security=$(archive_uri Debian-Security)
  echo "deb $archive $suite main"
  echo "deb $archive $suite-updates main"
  if [ -n "$security" ]; then
    echo "deb $security $suite-security main"
  fi
}
