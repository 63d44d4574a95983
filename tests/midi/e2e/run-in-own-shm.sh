#!/usr/bin/env bash
# Runs an end-to-end suite in a /dev/shm and System V IPC of its own:
#
#   run-in-own-shm.sh SUITE [ARGUMENTS...]
#
# JACK keeps its registry of servers, its sockets and its semaphores there, so
# the suite's servers meet no other program's server, of this user or
# another, and all they leave goes with the suite. A user namespace gives the
# right to mount a tmpfs over /dev/shm without being root; everything else
# the suite sees (its files, the build folder, the display) is as before, and
# what it writes there is still the user's. VAZ8_OWN_SHM tells the harness the
# tmpfs's device, and the harness takes the way of its own only where it sees
# that device (JackServer::inOwnShm).
#
# Nor does the suite see the machine's MIDI: where no JACK server of its own
# runs, the editor's port layer turns to ALSA, whose sequencer lists the
# musician's instrument. Inside the namespace the sound devices' folder is an
# empty one that nothing can be made in, and the sequencer's module loader
# is /dev/null; and ALSA's configuration, namespace or not, is empty
# (/dev/null), so it names no device.
#
# Where the machine refuses namespaces, the suite runs on the machine's
# /dev/shm: the harness then shares JACK's registry with every other server
# of the machine, and the suite's output says so. A client that names no
# server then finds none, not the user's own default one.
set -u

# The user's own JACK settings (a default server, a promiscuous one) are no
# business of the suites, which name and start their servers themselves.
for variable in $(compgen -e); do
  case $variable in JACK_* | VAZ8_OWN_SHM | ALSA_*) unset "$variable" ;; esac
done
export ALSA_CONFIG_PATH=/dev/null

own=(unshare --user --map-root-user --mount --ipc)
mountShm='mount -t tmpfs -o mode=1777 vaz8-own-shm /dev/shm'
if "${own[@]}" sh -c "$mountShm" 2>/dev/null; then
  exec "${own[@]}" bash -c "$mountShm"' || exit 1
    if [ -d /dev/snd ]; then
      mount -t tmpfs -o ro,mode=0555 vaz8-no-snd /dev/snd || exit 1
    fi
    if [ -e /dev/aloadSEQ ]; then
      mount --bind /dev/null /dev/aloadSEQ || exit 1
    fi
    VAZ8_OWN_SHM=$(stat -c %d /dev/shm) || exit 1
    export VAZ8_OWN_SHM
    exec "$@"' run-in-own-shm "$@"
fi
echo "JACK: this machine refuses the suite a /dev/shm of its own (a user and mount namespace):" \
  "it shares the machine's" >&2
export JACK_DEFAULT_SERVER=vaz8-no-server-$$
exec "$@"
