# The fuzz targets and the libFuzzer options each runs with; sourced by the campaign and by CI.
# shellcheck disable=SC2034
fuzzTargets=(dialogue techniques exact-solver ladder)
declare -A fuzzOptions=(
    # A few puzzles' worth of typing, with the dialogue's own tokens to splice in.
    [dialogue]="-dict=tests/fuzz/dialogue.dict -max_len=1024"
    # One byte a cell.
    [techniques]="-max_len=81"
    # The full grid to start from, then one byte a cell.
    [exact-solver]="-max_len=82"
    # The full grid to start from, then one byte a cell.
    [ladder]="-max_len=82"
)
