#!/usr/bin/env python3
"""Runs the shared headless-interface check against a build when the checker is at hand.

    run_contract.py PATH/TO/plandor

Without the checker it exits with 77, which ctest reports as a skipped test, not a pass.
"""
import os, subprocess, sys

here = os.path.dirname(os.path.abspath(__file__))
checker = os.path.join(here, "..", "..", "shared", "tools", "check_contract.py")
if not os.path.exists(checker):
    print("check_contract.py not found beside the project; skipped")
    sys.exit(77)
sys.exit(subprocess.call([sys.executable, checker, sys.argv[1]]))
