#!/usr/bin/env bash
# Prints how many parallel jobs the machine's free memory allows when each job
# may take <gigabytes per job> at its peak: the memory the kernel reports as
# available (MemAvailable of /proc/meminfo) divided by that figure, at least 1
# and at most the number of processors. VELTRIN_JOBS, when set, is printed as
# it is.
# usage: memory-jobs.sh <gigabytes per job>
set -euo pipefail
if [[ -n "${VELTRIN_JOBS:-}" ]]; then
  echo "$VELTRIN_JOBS"
  exit 0
fi
if [[ $# -ne 1 ]]; then
  echo "usage: memory-jobs.sh <gigabytes per job>" >&2
  exit 2
fi
available_kb=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo)
awk -v kb="$available_kb" -v per="$1" -v cpus="$(nproc)" 'BEGIN {
  jobs = int(kb / (per * 1024 * 1024))
  if (jobs > cpus) jobs = cpus
  if (jobs < 1) jobs = 1
  print jobs
}'
