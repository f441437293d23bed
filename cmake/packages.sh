#!/usr/bin/env bash
# Installs the Debian packages the build and the game need, only the ones missing,
# so a second run costs one dpkg query. Sourced by ./run and ./test.
rotmarch_packages=(
  cmake g++ ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-wqy-microhei
  libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libbullet-dev librecast-dev libpugixml-dev nlohmann-json3-dev libglm-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev python3
)

rotmarch_install_packages() {
  local missing=()
  local p name status
  # One query for all of them; an installed package's status starts with "ii".
  local -A installed=()
  while read -r name status; do
    if [[ "$status" == ii* ]]; then installed["$name"]=1; fi
  done < <(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${rotmarch_packages[@]}" 2>/dev/null)
  for p in "${rotmarch_packages[@]}"; do
    [ -n "${installed[$p]:-}" ] || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  # A fresh machine has no package lists yet; refresh them once and retry on failure.
  if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}"; then
    $sudo apt-get update && $sudo apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}
