# The figures of a cost benchmark's runs, sourced by play_cost.sh and
# lobby_cost.sh: each run NAME.I left $work/NAME.I.time ("user sys peak_kb")
# and $work/NAME.I.log (the game's --verbose log); $runs runs of each.
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
# name -> "cpu_seconds peak_kb blended copied"
figures() {
  local name=$1 cpu=() mem=() blended=() copied=()
  for i in $(seq "$runs"); do
    read -r user sys kb <"$work/$name.$i.time"
    cpu+=("$(echo "$user + $sys" | bc -l)")
    mem+=("$kb")
    line=$(grep -o 'drawn per frame: [0-9.]* screens blended, [0-9.]* screens copied' "$work/$name.$i.log" || true)
    if [[ -n $line ]]; then
      blended+=("$(echo "$line" | awk '{print $4}')")
      copied+=("$(echo "$line" | awk '{print $7}')")
    fi
  done
  local b=- c=-
  [[ ${#blended[@]} -gt 0 ]] && b=$(median "${blended[@]}") && c=$(median "${copied[@]}")
  echo "$(median "${cpu[@]}") $(median "${mem[@]}") $b $c"
}
