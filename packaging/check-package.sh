#!/usr/bin/env bash
# Builds the Debian package from a finished build, unpacks it and tries what
# it installed: check-package.sh BUILD_DIR VERSION
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" > "$work/cpack.log") || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/calvix-cx7_"$version"_*.deb) || fail "no package of version $version"
echo "package: $(basename "$deb")"
dpkg-deb -x "$deb" "$work/root"
root="$work/root/usr"

for f in bin/calvix-cx7 bin/cx7 bin/cx7-pdf bin/cx7-project share/applications/calvix-cx7.desktop share/man/man1/cx7.1.gz \
         share/icons/hicolor/16x16/apps/calvix-cx7.png share/icons/hicolor/256x256/apps/calvix-cx7.png; do
  [ -e "$root/$f" ] || fail "missing /usr/$f"
done
desktop-file-validate "$root/share/applications/calvix-cx7.desktop" || fail "desktop file"
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins fonts-liberation2 qt6-translations-l10n libsqlite3-0 libzip4 \
         libexpat1 libxlsxwriter4; do
  grep -q "$d" <<< "$depends" || fail "Depends lacks $d: $depends"
done

out=$("$root/bin/cx7" --lang en 4 20 mA 0 10 V)
grep -q "Adjust switches" <<< "$out" || fail "unpacked cx7 answered: $out"
# The report comes from cx7-pdf, which the installed cx7 finds beside itself.
QT_QPA_PLATFORM=offscreen "$root/bin/cx7" --lang en --pdf "$work/report.pdf" 4 20 mA 0 10 V > /dev/null ||
  fail "unpacked cx7 --pdf"
[ "$(head -c 5 "$work/report.pdf")" = "%PDF-" ] || fail "unpacked cx7 --pdf wrote no PDF"
# A commissioning project, worked by cx7-project beside cx7: the libraries of
# the project file and of workbooks.
printf 'Tag,Input,Output\nFT-1,4-20 mA,0-10 V\n' > "$work/list.csv"
"$root/bin/cx7" --lang en --project "$work/p.cx7proj" --import "$work/list.csv" > /dev/null ||
  fail "unpacked cx7 --project --import"
"$root/bin/cx7" --lang en --project "$work/p.cx7proj" --list | grep -q "FT-1" || fail "unpacked cx7 --project --list"
"$root/bin/cx7" --lang en --project "$work/p.cx7proj" --export "$work/results.xlsx" > /dev/null &&
  [ "$(head -c 2 "$work/results.xlsx")" = "PK" ] || fail "unpacked cx7 --project --export"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
[ "$("$root/bin/cx7" --version)" = "cx7 (Calvix CX 7) $version" ] || fail "cx7 --version"
zcat "$root/share/man/man1/cx7.1.gz" | grep -q "^\.TH CX7 1 .*\"Calvix CX 7 $version\"" || fail "man page"
echo "package ok"
