#!/usr/bin/env bash
# The templates the program ships (resources/Templates): two walls in the category "Walls" of
# "PallidorPro", for the "en_US" and "it_IT" folders. The projects are written by the project
# document's own save code (tests/docs/MakeExampleProject.cpp), the information files here, and the
# previews by the real window under Xvfb, which opens each template and saves its drawing
# (tests/app/application/VeltrinAppTemplateTest.cpp). Needs a configured build in ./build (or
# $VELTRIN_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VELTRIN_BUILD_DIR:-$root/build}"
templates="$root/resources/Templates/PallidorPro"
cmake --build "$build" --target veltrin_make_example_project veltrin_application_tests

for language in en_US it_IT; do
  mkdir -p "$templates/$language/Walls"
  "$build/tests/docs/veltrin_make_example_project" "$root/resources" "$templates/$language/Walls/masonry_wall.plq"
  "$build/tests/docs/veltrin_make_example_project" "$root/resources" "$templates/$language/Walls/timber_frame_wall.plq" timber-wall
done

printf 'title,Walls\n' > "$templates/en_US/Walls.txt"
printf 'title,Masonry wall with external insulation\norder,1\ndefault,1\n' > "$templates/en_US/Walls/masonry_wall.txt"
printf 'title,Timber frame wall\norder,2\n' > "$templates/en_US/Walls/timber_frame_wall.txt"
printf 'title,Pareti\n' > "$templates/it_IT/Walls.txt"
printf 'title,Muratura con isolamento esterno\norder,1\ndefault,1\n' > "$templates/it_IT/Walls/masonry_wall.txt"
printf 'title,Parete in legno a telaio\norder,2\n' > "$templates/it_IT/Walls/timber_frame_wall.txt"

VELTRIN_TEMPLATE_PREVIEWS="$templates" xvfb-run -a -s '-screen 0 1280x800x24' \
  "$build/tests/app/application/veltrin_application_tests" \
  --gtest_filter='VeltrinAppTemplateTest.PreviewsOfTheShippedTemplates'
echo "written: $templates"
