#!/usr/bin/env bash
# A generated instrument index of N tags as a German spreadsheet saves it:
# ';', CR LF, Windows-1252, six range columns and columns of its own; every
# outcome among the rows. Usage: bench/make_tags_input.sh [tags] > list.csv
set -euo pipefail
tags=${1:-10000}
LC_ALL=C awk -v n="$tags" 'BEGIN {
  # Eingang von/bis/Einheit, Ausgang von/bis/Einheit
  split("4;20;mA;0;10;V|0;60;mV;0;10;V|20;4;mA;0;10;V|0;10;V;4;20;mA|-10;10;V;0;10;V|20;80;mV;0;10;V|" \
        "0;2,5;V;0;10;V|0;50;mV;4;20;mA|100;110;V;0;10;V|0;1;mV;0;10;V|4;20;mA;4;20;mA|1;5;V;4;20;mA", spans, "|")
  printf "Messstelle;Beschreibung;Einbauort;Eingang von;Eingang bis;Eingang Einheit;"
  printf "Ausgang von;Ausgang bis;Ausgang Einheit;Grenzfrequenz;Bemerkung;Schaltschrank\r\n"
  for (i = 1; i <= n; ++i) {
    band = (i % 7 == 0) ? "10Hz" : ""
    note = (i % 5 == 0) ? "\"gepr\xfcft; Schleife " i "\"" : ""
    printf "FT-%05d;Durchfluss K\xfchlwasser Strang %d;Geb\xe4ude %d;%s;%s;%s;SK %d\r\n", \
           i, i, i % 40, spans[(i % 12) + 1], band, note, i % 25
  }
}'
