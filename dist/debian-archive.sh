# Sourced by the package checks that make clean Debian systems: where this
# machine's apt takes Debian from, so that they work behind whatever mirror
# or proxy its owner has set up. apt knows each source by the Label of its
# Release file: "Debian" for the archive, "Debian-Security" for the
# security updates.
#
#   debian_sources SUITE [ARCH...]
#                          one-line sources for SUITE, SUITE-updates and
#                          SUITE-security, from this machine's archive; the
#                          security archive only where it serves every ARCH

# archive_uri LABEL: the first of this machine's apt sources whose Release
# file carries LABEL; empty when there is none.
archive_uri() {
  apt-get indextargets --format '$(REPO_URI)' "Label: $1" 'Created-By: Packages' 2>/dev/null |
    awk 'NF && !seen[$0]++' | head -n 1
}

# security_serves URI SUITE ARCH...: the security archive at URI publishes
# SUITE for every ARCH. Once a release has passed to long-term support, its
# security updates are built for fewer architectures (Debian 12's for amd64,
# arm64, armhf, i386 and ppc64el alone); a root holding both this machine's
# architecture and one left out would get a library in two versions, which
# Multi-Arch forbids, and the build dependencies would not install.
security_serves() {
  local uri=$1 suite=$2 release arch
  shift 2
  release=$(mktemp)
  /usr/lib/apt/apt-helper download-file "${uri%/}/dists/$suite-security/Release" "$release" >/dev/null 2>&1 || {
    rm -f "$release"
    return 1
  }
  for arch in "$@"; do
    grep -Eq "^Architectures:(.* )?$arch( |\$)" "$release" || { rm -f "$release"; return 1; }
  done
  rm -f "$release"
}

debian_sources() {
  local suite=$1 archive security
  shift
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
  if [ -n "$security" ] && { [ $# -eq 0 ] || security_serves "$security" "$suite" "$@"; }; then
    echo "deb $security $suite-security main"
  elif [ -n "$security" ]; then
    echo "Debian's security archive does not serve $suite for all of $*: left out" >&2
  fi
}
