#!/usr/bin/env bash
# Rebuilds every model under assets/Models/ from the scripts in this folder,
# then checks each file and (with --sheet) redraws the contact sheet
# docs/models.png. Needs Blender (scripts/install-tools).
#   tools/models/build.sh [--sheet]
set -euo pipefail
cd "$(dirname "$0")/../.."
out=assets/Models
blend() {
  local log
  log=$(blender -b --factory-startup --python-exit-code 1 --python "$@" 2>&1) || { echo "$log" | tail -30; exit 1; }
  echo "$log" | grep '^MODEL' || true
}

bikes=(Bike0 Bike1 Bike2 Bike3 Bike4 Bike5 Bike6)
pickups=(Coin Star BoostCharger JumpBoard Oil TrapBoard DangerousOvertake EndPoint Shield FingerIndicator)
obstacles=(Cone Barrier Barrel HeavyBlock Truck Trailer HayBale Log Crate LavaRock Snowman)
hazards=(WheatGroup Bison FlameThrower GroundTrap BrokenTree StoneWeight LavaBreakTrack LavaCollapseTrack Manhole
         WaterTank)
# scenery: Theme/Name, written to Scenery/Theme/Name.glb
scenery=(WheatField/Road WheatField/Fields WheatField/Farm WheatField/Orchard
         Jungle/Road Jungle/Trees Jungle/Palms Jungle/Ruins
         Railroad/Road Railroad/Track Railroad/Station Railroad/WaterTower Railroad/Canyon Railroad/Sea
         Lava/Road Lava/Rocks Lava/Volcanoes Lava/DeadWood
         Snow/Road Snow/Pines Snow/Cabin Snow/Ice)

paths() { local dir=$1; shift; for n in "$@"; do printf '%s ' "$out/$dir/$n.glb"; done; }

# shellcheck disable=SC2046
blend tools/models/bikes.py -- $(paths Bikes "${bikes[@]}")
blend tools/models/rider.py -- "$out/Rider/Rider.glb"
blend tools/models/pickups.py -- $(paths Pickups "${pickups[@]}")
blend tools/models/obstacles.py -- $(paths Obstacles "${obstacles[@]}")
blend tools/models/hazards.py -- $(paths Hazards "${hazards[@]}")
blend tools/models/scenery.py -- $(paths Scenery "${scenery[@]}")

/usr/bin/python3 tools/models/inspect_glb.py --quiet $(find "$out" -name '*.glb' | sort)

if [ "${1:-}" = "--sheet" ]; then
  blender -b --factory-startup --python tools/models/preview.py -- --rider "$out/Rider/Rider.glb" \
    --sheet docs/models.png --cols 10 --tile 120 $(find "$out" -name '*.glb' | sort) 2>&1 | grep '^SHEET' || true
fi
