#!/usr/bin/env python3
"""The README's headless path: the runner simulates examples/plane-wall.plq with
the program's default scripts, and the wall's U is the one of EN ISO 6946,
clause 6 (plane layers, heat flow horizontal): U = 1 / (Rsi + sum(d/lambda) + Rse)
with the layers and surface resistances the example project was made with
(tests/docs/MakeExampleProject.cpp).

usage: check_example_project.py <runner> <resource folder> <project file>
"""
import json
import os
import subprocess
import sys
import tempfile

RSI, RSE = 0.13, 0.04  # m²K/W, EN ISO 6946 table 7, horizontal heat flow
LAYERS = [(0.25, 0.8), (0.10, 0.04), (0.02, 0.9)]  # thickness m, conductivity W/mK
HEIGHT = 1.0  # m, the wall's extent across the heat flow


def main(runner, resources, project):
    expected_u = 1.0 / (RSI + sum(d / lam for d, lam in LAYERS) + RSE)
    with tempfile.TemporaryDirectory() as scratch:
        results = os.path.join(scratch, "results.json")
        saved = os.path.join(scratch, "simulated.plq")
        run = subprocess.run([runner, resources, project, results, "--save", saved],
                             capture_output=True, text=True, timeout=600)
        if run.returncode != 0:
            print(f"the runner ended with code {run.returncode}:\n{run.stderr}")
            return 1
        with open(results, encoding="utf-8") as f:
            flows = json.load(f)["simulation_1"]
        failures = []
        u, width, l2d = float(flows["u"]), float(flows["width"]), float(flows["l2d"])
        if abs(u - expected_u) > 1e-3 * expected_u:
            failures.append(f"U = {u:.5f} W/m²K, expected {expected_u:.5f} W/m²K")
        if abs(width - HEIGHT) > 1e-9:
            failures.append(f"width = {width} m, expected {HEIGHT} m")
        if abs(l2d - u * width) > 1e-9:
            failures.append(f"L2D = {l2d} W/mK is not U x width")
        if not os.path.getsize(saved):
            failures.append("--save wrote an empty project")
    for f in failures:
        print(f)
    print(f"U = {u:.4f} W/m²K (EN ISO 6946: {expected_u:.4f})" if not failures else "FAILED")
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__)
        sys.exit(2)
    sys.exit(main(*sys.argv[1:]))
