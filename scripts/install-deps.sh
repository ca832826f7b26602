#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need, when missing.
set -euo pipefail
packages=(cmake ninja-build g++ clang ccache clang-format libncurses-dev libutf8proc-dev libgtest-dev libgmock-dev libhunspell-dev hunspell-de-de
  libbenchmark-dev tmux python3 locales dpkg-dev sharutils mutt wngerman trans-de-en x11-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installiere: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
# The end-to-end tests type into a terminal whose locale is ISO-8859-1.
if ! locale -a 2>/dev/null | grep -qix 'de_DE.iso88591'; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo localedef -i de_DE -f ISO-8859-1 de_DE.ISO-8859-1 || echo "de_DE.ISO-8859-1 nicht erzeugt"
fi
