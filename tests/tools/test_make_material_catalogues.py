"""The catalogue tool: every rule refuses a row that breaks it, naming the
file, the line and the rule; good rows come through into the tables."""

import os
import subprocess
import sys
import tempfile
import unittest

import make_material_catalogues as tool

UNI_HEADER = "# comment\n" + "\t".join(tool.UNI10351_COLUMNS) + "\n"
EN_HEADER = "\t".join(tool.EN1745_COLUMNS) + "\n"

# Good rows: a type with uses (one increase per use), a type with moisture data.
UNI_GOOD = [
    "Concrete\tDense\tInner; Outer\t2000; 2200; 2400\t1.01; 1.29; 1.66\t0.15; 0.25\t1.3\t1.8\t-\t-",
    "Concrete\tLight\tInner; Outer\t500; 600; 700\t0.14; 0.16; 0.18\t0.1; 0.2; 0.3 / 0.4; 0.5; 0.6\t18\t60\t-\t-",
    "Fibres\tFelt\t-\t11; 14\t0.048; 0.044\t0.1\t150; 140\t150\t0.01\t0.05",
    "Fibres\tPanel\t-\t0\t0.035\t0\t-1\t-1\t0\t0",
]
EN_GOOD = ["Fired clay\t10\t0.007\t0.012\t1000; 1100\t0.2; 0.23\t0.27; 0.3\t5\t10"]


def uni(*rows):
    return UNI_HEADER + "\n".join(rows) + "\n"


def en(*rows):
    return EN_HEADER + "\n".join(rows) + "\n"


class MaterialCataloguesToolTest(unittest.TestCase):
    def test_each_broken_row_is_refused_with_its_line_and_rule(self):
        # (what is broken, reader, text, line of the fault, rule)
        cases = [
            ("columns swapped", tool.read_uni10351,
             "type\tsub-type\tuses\tconductivity\tdensity\tincrease\tdry\thumid\tu\tincrease per %\n", 1,
             tool.RULE_HEADER),
            ("a field missing", tool.read_uni10351, uni("Concrete\tDense\t-\t2000\t1.01\t0\t1.3\t1.8\t-"), 3,
             tool.RULE_COLUMNS),
            ("no rows", tool.read_en1745, en(), 0, tool.RULE_NOT_EMPTY),
            ("an empty sub-type name", tool.read_uni10351, uni("Water\t\t-\t1000\t0.6\t0\t-1\t-1\t-\t-"), 3,
             tool.RULE_NAME),
            ("a blank after a name", tool.read_en1745, en("Clay \t10\t0.007\t0.012\t1000\t0.2\t0.27\t5\t10"), 2,
             tool.RULE_NAME),
            ("a decimal comma", tool.read_uni10351, uni("Water\tIce\t-\t900\t2,2\t0\t-1\t-1\t-\t-"), 3,
             tool.RULE_NUMBER),
            ("not a number", tool.read_uni10351, uni("Water\tIce\t-\t900\tnan\t0\t-1\t-1\t-\t-"), 3,
             tool.RULE_NUMBER),
            ("a list with a comma", tool.read_uni10351, uni("Water\tIce\t-\t900, 1000\t2.2; 2.3\t0\t-1\t-1\t-\t-"),
             3, tool.RULE_NUMBER),
            ("densities falling", tool.read_uni10351, uni("Rock\tLime\t-\t2100; 1900\t1.6; 1.5\t0\t-1\t-1\t-\t-"),
             3, tool.RULE_DENSITIES),
            ("a density twice", tool.read_en1745, en("Clay\t10\t0.007\t0.012\t1000; 1000\t0.2; 0.2\t0.27; 0.27\t5\t10"),
             2, tool.RULE_DENSITIES),
            ("a conductivity short", tool.read_uni10351, uni("Rock\tLime\t-\t1900; 2100\t1.5\t0\t-1\t-1\t-\t-"), 3,
             tool.RULE_CONDUCTIVITIES),
            ("a P = 90 % conductivity short", tool.read_en1745,
             en("Clay\t10\t0.007\t0.012\t1000; 1100\t0.2; 0.23\t0.27\t5\t10"), 2, tool.RULE_CONDUCTIVITIES),
            ("increases fit no form", tool.read_uni10351,
             uni("Concrete\tDense\tInner; Outer\t2000; 2200; 2400\t1; 1.2; 1.6\t0.1; 0.2; 0.3; 0.4\t1.3\t1.8\t-\t-"),
             3, tool.RULE_INCREASES),
            ("as many increases as uses and densities", tool.read_uni10351,
             uni("Concrete\tDense\tInner; Outer\t2000; 2200\t1.01; 1.29\t0.15; 0.25\t1.3\t1.8\t-\t-"), 3,
             tool.RULE_INCREASES),
            ("one per use and density without its runs", tool.read_uni10351,
             uni("Concrete\tDense\tInner; Outer\t2000; 2200; 2400\t1; 1.2; 1.6\t1; 2; 3; 4; 5; 6\t1.3\t1.8\t-\t-"), 3,
             tool.RULE_INCREASES),
            ("a run short", tool.read_uni10351,
             uni("Concrete\tDense\tInner; Outer\t2000; 2200\t1.01; 1.29\t0.1; 0.2 / 0.3\t1.3\t1.8\t-\t-"), 3,
             tool.RULE_INCREASES),
            ("two δ for three densities", tool.read_uni10351,
             uni("Cork\tPanel\t-\t90; 130; 200\t0.039; 0.041; 0.047\t0.1\t6.7; 4\t4\t-\t-"), 3,
             tool.RULE_PERMEABILITY),
            ("two μ for three densities", tool.read_en1745,
             en("Clay\t10\t0.007\t0.012\t1000; 1100; 1200\t0.2; 0.23; 0.26\t0.27; 0.3; 0.33\t5; 6\t10"), 2,
             tool.RULE_PERMEABILITY),
            ("a sub-type without the uses of its type", tool.read_uni10351,
             uni(UNI_GOOD[0], "Concrete\tGeneric\t-\t400\t0.19\t0\t-1\t-1\t-\t-"), 4, tool.RULE_USES_OF_TYPE),
            ("a sub-type with uses in a type without", tool.read_uni10351,
             uni("Water\tIce\t-\t900\t2.2\t0\t-1\t-1\t-\t-", "Water\tSnow\tWinter\t100\t0.06\t0\t-1\t-1\t-\t-"), 4,
             tool.RULE_USES_OF_TYPE),
            ("a sub-type without the moisture data of its type", tool.read_uni10351,
             uni(UNI_GOOD[2], "Fibres\tRock\t-\t30\t0.041\t0.1\t150\t150\t-\t-"), 4, tool.RULE_MOISTURE_OF_TYPE),
            ("u without its increase", tool.read_uni10351, uni("Wood\tFir\t-\t450\t0.1\t0.2\t0.3\t0.9\t0.15\t-"), 3,
             tool.RULE_MOISTURE_PAIR),
            ("a type again after another", tool.read_uni10351,
             uni("Water\tIce\t-\t900\t2.2\t0\t-1\t-1\t-\t-", "Snow\tSoft\t-\t200\t0.12\t0\t-1\t-1\t-\t-",
                 "Water\tLiquid\t-\t1000\t0.6\t0\t-1\t-1\t-\t-"), 5, tool.RULE_TYPE_TOGETHER),
            ("f of 0", tool.read_en1745, en("Clay\t0\t0.007\t0.012\t1000\t0.2\t0.27\t5\t10"), 2, tool.RULE_COEFFICIENT),
            ("a moisture content of 0", tool.read_en1745, en("Clay\t10\t0\t0.012\t1000\t0.2\t0.27\t5\t10"), 2,
             tool.RULE_MOISTURE_CONTENTS),
            ("a negative moisture content", tool.read_en1745, en("Clay\t10\t0.007\t-0.012\t1000\t0.2\t0.27\t5\t10"),
             2, tool.RULE_MOISTURE_CONTENTS),
        ]
        for what, reader, text, line, rule in cases:
            with self.subTest(what):
                with self.assertRaises(tool.CatalogueError) as caught:
                    reader(text, "data.tsv")
                self.assertEqual(caught.exception.rule, rule)
                self.assertEqual(caught.exception.line, line)
                self.assertIn(rule, str(caught.exception))
                self.assertTrue(str(caught.exception).startswith(f"data.tsv:{line}: " if line else "data.tsv: "))

    def test_good_rows_come_through_in_the_forms_the_store_reads(self):
        types = tool.read_uni10351(uni(*UNI_GOOD))
        self.assertEqual([name for name, _ in types], ["Concrete", "Fibres"])
        concrete, fibres = types[0][1], types[1][1]
        self.assertEqual(concrete[0]["uses"], ["Inner", "Outer"])
        # The runs of one per use and density, use after use.
        self.assertEqual(concrete[1]["increases"], [0.1, 0.2, 0.3, 0.4, 0.5, 0.6])
        self.assertEqual(fibres[0]["dry"], [150.0, 140.0])
        self.assertEqual(fibres[0]["moisture"], (0.01, 0.05))
        self.assertEqual(fibres[1]["moisture"], (0.0, 0.0))
        self.assertEqual(fibres[1]["densities"], [0.0])
        [clay] = tool.read_en1745(en(*EN_GOOD))
        self.assertEqual((clay["f"], clay["u50"], clay["u80"], clay["humid"], clay["dry"]),
                         (10.0, 0.007, 0.012, [5.0], [10.0]))

    def test_names_keep_their_bytes_in_the_tables(self):
        text = tool.generate([("Water", [dict(name='Quiet "liquid" (20 °C) \\ ?', uses=[], densities=[1000.0],
                                              conductivities=[0.6], increases=[0.0], dry=[-1.0], humid=[-1.0],
                                              moisture=None)])], [], ["a.tsv", "b.tsv"])
        self.assertIn(r'"Quiet \"liquid\" (20 \302\260C) \\ \077"', text)
        # Shortest decimals that read back to the same doubles.
        self.assertIn("{1000.0}", text)
        self.assertIn("{-1.0}", text)

    def test_the_command_writes_nothing_for_a_broken_file(self):
        with tempfile.TemporaryDirectory() as folder:
            paths = {name: os.path.join(folder, name) for name in ("uni.tsv", "en.tsv", "out.cpp")}
            with open(paths["uni.tsv"], "w", encoding="utf-8") as stream:
                stream.write(uni(*UNI_GOOD))
            with open(paths["en.tsv"], "wb") as stream:
                stream.write(en(*EN_GOOD).encode("utf-8") + b"Clay\xff\t10\n")
            command = [sys.executable, os.path.join(os.path.dirname(tool.__file__), "make_material_catalogues.py"),
                       "--uni10351", paths["uni.tsv"], "--en1745", paths["en.tsv"], "--output", paths["out.cpp"]]
            run = subprocess.run(command, capture_output=True, text=True)
            self.assertEqual(run.returncode, 1)
            self.assertIn(f"{paths['en.tsv']}:3: {tool.RULE_UTF8}", run.stderr)
            self.assertFalse(os.path.exists(paths["out.cpp"]))
            with open(paths["en.tsv"], "w", encoding="utf-8") as stream:
                stream.write(en(*EN_GOOD))
            run = subprocess.run(command, capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stderr)
            with open(paths["out.cpp"], encoding="utf-8") as stream:
                self.assertIn('{"Fired clay", 10.0, 0.007, 0.012,', stream.read())


if __name__ == "__main__":
    unittest.main()
