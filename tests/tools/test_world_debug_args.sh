# world_debug refuses map sizes and seeds it cannot use with a clear message
# and a non-zero exit, and prints a map for sound ones. Argument: the tool.
set -euo pipefail
TOOL=$1
failures=0

# expect CODE MESSAGE_PART ARGS...: the exit code and a part of standard error.
expect() {
	local code=$1 part=$2 rc=0
	shift 2
	"$TOOL" "$@" >/dev/null 2>"$err" || rc=$?
	if [ "$rc" != "$code" ] || ! grep -q -F -- "$part" "$err"; then
		echo "FAIL: world_debug $* exited $rc (expected $code) with: $(cat "$err")" >&2
		failures=$((failures + 1))
	fi
}

err=$(mktemp)
trap 'rm -f "$err"' EXIT

not_size="must be two positive whole numbers"
expect 1 "$not_size" print abc 60
expect 1 "$not_size" print 60 12x
expect 1 "$not_size" print 60 -5
expect 1 "$not_size" print 0 60
expect 1 "$not_size" print 60 ''
expect 1 "$not_size" print 2147483648 1
expect 1 "$not_size" print 99999999999999999999 2
# Each side fits an int, the cell count does not.
expect 1 "46341 x 46341 has 2147488281 cells, more than 2147483647" print 46341 46341
expect 1 "65536 x 32768 has 2147483648 cells" print 65536 32768
expect 1 "the seed must be a whole number" print 60 60 seven
expect 1 "the seed must be a whole number" print 60 60 -1
expect 1 "too small" print 5 60
expect 2 "usage" print 60

rows=$("$TOOL" print 61 40 7 | wc -l)
[ "$rows" = 40 ] || { echo "FAIL: a 61 x 40 map printed $rows rows" >&2; failures=$((failures + 1)); }

[ "$failures" = 0 ] || exit 1
echo "PASS"
