#pragma once

// On Wayland, waits until the compositor has answered every request the
// program has sent, once its windows are gone and before Qt closes its
// connection; at once off Wayland.
//
// Qt (6.4 and 6.8 alike) reads the connection on two threads of its own and
// stops them one after the other as it closes it. The main thread may have
// begun a read for the first just before it stops, a read that is then
// never finished; a message from the compositor arriving meanwhile sends
// the second thread into libwayland's read, which waits for the first's
// for ever, and the program never ended (seen on GNOME's mutter, about one
// close in a hundred). With the answers to all the program's windows sent
// in, only the few requests of Qt's own closing are left for the
// compositor to answer meanwhile: the second thread mostly stops from its
// wait for the next message.
void FinishCompositorTrafficBeforeExit();
