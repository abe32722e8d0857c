#!/bin/sh
# Install the Debian packages the build, the tests and the provers need (as root, or with sudo).
set -eu
packages="cmake g++ make libgtest-dev libeigen3-dev libmpfr-dev libgmp-dev liblapack-dev libblas-dev libgfortran-12-dev qemu-user python3 gzip groff-base tmux
  coq libcoq-mathcomp-ssreflect libcoq-mathcomp-fingroup libcoq-mathcomp-algebra
  libcoq-mathcomp-algebra-tactics libcoq-mathcomp-zify libcoq-mathcomp-analysis"
missing=""
for p in $packages; do dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"; done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then SUDO=""; else SUDO="sudo"; fi
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q $missing
