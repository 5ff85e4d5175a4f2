#!/bin/sh
# libsplicor.so must export the join and its message function and nothing else.
set -eu
library=$1
exported=$(nm -D --defined-only "$library" | awk '{ print $3 }' | sort)
expected=$(printf '%s\n' _Z13StrandleErrorv _Z8StrandlePKcPS0_i)
if [ "$exported" != "$expected" ]; then
  echo "$library exports:"; echo "$exported"
  echo "expected exactly:"; echo "$expected"
  exit 1
fi
echo "$library exports exactly: $(echo $exported)"
