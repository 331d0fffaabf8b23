# Default results script of a Veltrin project.
#
# Derives and arranges what the simulation script ran: the L2D, U and lf2d
# rows of the flows runs (L3D for a 3D model) with the ψ of their ψ section
# elements, the top-level "lf2d", θsi,min and fRsi of the condensation runs,
# the tables of L and g factors, the series' tables and plots and the
# periodic result. It takes its input
# from the simulation script's Output and consumes Output["script_data"],
# which never stays in the final output.
#
# The script runs as source text in the interpreter's main namespace: it
# imports no sibling file, prints nothing on success and raises on any
# failure, so that the task fails with the traceback.

# ---- inputs ----

class ResultsState:
    """The output and descriptors being arranged, and the simulation script's
    scratch data."""

    def __init__(self):
        self.output = dict(Input)
        self.descriptors = list(InputDescriptors)
        data = self.output.pop("script_data", {})
        self.script_data = data if isinstance(data, dict) else {}

    def simulation_descriptor(self, key):
        """The top-level descriptor of "simulation_N" `key`, or None."""
        for row in self.descriptors:
            if row.get("bind") == key:
                return row
        return None


# ---- flows rows and lf2d ----

FLOWS_TAGS = ("flow_s", "ip_s")


def number_row(name, bind, unit, tag):
    return {"name": name, "bind": bind, "type": "double", "format": "%.6f", "unit": unit,
            "default": 0.0, "__tag__": tag}


def insert_after(rows, bind, new_rows):
    """Inserts `new_rows` after the row bound to `bind`, at the end without one."""
    position = len(rows)
    for index, row in enumerate(rows):
        if row.get("bind") == bind:
            position = index + 1
            break
    rows[position:position] = new_rows


def environment_flows(outputs, environment_list):
    """The heat flow from each environment into the section (W/m): the sum of
    the boundary records "Q" of its boundaries."""
    try:
        records = outputs["advanced_results"]["boundary"]["tf_analysis"]
    except (KeyError, TypeError):
        raise RuntimeError("A flows simulation gave no boundary heat flows.")
    flows = []
    for environment in environment_list:
        total = 0.0
        for boundary_id in environment["ids"]:
            if 0 <= boundary_id < len(records) and isinstance(records[boundary_id], dict):
                total += float(records[boundary_id].get("Q", 0.0))
        flows.append(total)
    return flows


def two_environment_l2d(outputs, data):
    """L2D of a run between exactly two environments: the heat flow between
    them over their temperature difference."""
    environment_list = data["environments"]
    internal, external = data["internal"], data["external"]
    difference = environment_list[internal]["temperature"] - environment_list[external]["temperature"]
    if abs(difference) < 1e-9:
        raise RuntimeError("The main internal and external environments have the same temperature "
                           "(%g °C): L2D and U need a temperature difference."
                           % environment_list[internal]["temperature"])
    flows = environment_flows(outputs, environment_list)
    # The mean of the flow in and the flow out: the two differ only by the
    # solver's balance error.
    return 0.5 * (flows[internal] - flows[external]) / difference


def unit_run_l2d(unit_run, data):
    """L2D between the main environments from the run with the main internal
    environment at 1 °C and all others at 0 °C: the flow out into the
    external environment."""
    return -environment_flows(unit_run, data["environments"])[data["external"]]


def simulation_l2d(state, key, outputs):
    data = state.script_data.get("l_factors")
    if not isinstance(data, dict):
        raise RuntimeError("The simulation script left no environments for %s." % key)
    unit_runs = state.script_data.get("l2d_runs", {})
    if key in unit_runs:
        return unit_run_l2d(unit_runs[key], data)
    if len(data["environments"]) == 2:
        return two_environment_l2d(outputs, data)
    raise RuntimeError("The simulation script left no run for the L2D of %s." % key)


def arrange_flows(state):
    """"l2d", "u" and "lf2d" with their rows in every flows run of a section
    ("l3d" in a run of a 3D model), and the top-level "lf2d": that of the
    insulation-panel run when there is one, else that of "simulation_1"."""
    top = None
    for descriptor in list(state.descriptors):
        key = descriptor.get("bind", "")
        if not key.startswith("simulation_") or descriptor.get("__tag__") not in FLOWS_TAGS:
            continue
        outputs = state.output[key]
        l2d = simulation_l2d(state, key, outputs)
        if outputs.get("3d_simulation"):
            # A 3D model's flow between the environments over their
            # difference is the coupling coefficient of the whole model, in
            # W/K: it has no width and no U of its own.
            outputs["l3d"] = l2d
            insert_after(descriptor["parameter_map"], "area", [number_row("L3D", "l3d", "W/K", "l3d")])
            continue
        width = float(outputs.get("width", 0.0))
        if width <= 0.0:
            raise RuntimeError("The flows simulation %s has no width for U: set a default width "
                               "in the Steady tab or draw the section's materials." % key)
        outputs["l2d"] = l2d
        outputs["u"] = l2d / width
        outputs["lf2d"] = l2d
        insert_after(descriptor["parameter_map"], "width", [
            number_row("L2D", "l2d", "W/mK", "l2d"),
            number_row("U", "u", "W/m²K", "u"),
            number_row("Lf2D", "lf2d", "W/mK", "lf2d"),
        ])
        if key == "simulation_1" and top is None:
            top = l2d
        if descriptor.get("__tag__") == "ip_s":
            top = l2d
    if top is None:
        return
    state.output["lf2d"] = top
    # Kept for the frame calculation and the reports' tag; each run's page
    # shows its own Lf2D, so the results panel does not show it again.
    row = number_row("Lf2D", "lf2d", "W/mK", "lf2d")
    row["visible"] = False
    state.descriptors.append(row)


# ---- linear thermal transmittances ψ ----

PSI_NAMES = {"i": "ψi", "e": "ψe", "": "ψ"}


def group_elements(outputs, number):
    """The element results of elements group `number` of a run, in the
    group's order; an empty list without any."""
    advanced = outputs.get("advanced_results", {})
    group = advanced.get("elements_%d" % number) if isinstance(advanced, dict) else None
    if not isinstance(group, dict):
        return []
    keyed = []
    for key, value in group.items():
        if key.startswith("element_") and key[8:].isdigit() and isinstance(value, dict):
            keyed.append((int(key[8:]), value))
    return [value for _, value in sorted(keyed, key=lambda item: item[0])]


def element_couplings(element):
    """{length set: U·l} of one element, "i" internal and "e" external, as the
    element's output pairs them ("l2d_internal", "l2d_external"); None for an
    element without a U."""
    if "u" not in element or "l2d_internal" not in element or "l2d_external" not in element:
        return None
    return {"i": float(element["l2d_internal"]), "e": float(element["l2d_external"])}


def element_psi_kinds(element):
    """The ψ an element asks for: both of a double-length element, the one
    its "psi_lengths" names of a single one, none of a single one that counts
    in both sets alike."""
    if "l2d_0" in element and "l2d_1" in element:
        return {"i", "e"}
    marker = str(element.get("psi_lengths", ""))
    return {"i"} if marker == "int" else {"e"} if marker == "ext" else set()


def group_psi(l2d, elements):
    """{kind: ψ} of one group (EN ISO 10211 / EN ISO 14683): ψ = L2D − Σ U·l
    over the group's elements in each length set its elements ask for ("i"
    internal, "e" external; "" alone, the plain ψ, when none asks for one), less
    the elements' own "psi" values; None when an element has no U."""
    couplings = [element_couplings(element) for element in elements]
    if not couplings or any(coupling is None for coupling in couplings):
        return None
    subtracted = sum(float(element.get("psi", 0.0)) for element in elements)
    kinds = set()
    for element in elements:
        kinds |= element_psi_kinds(element)
    # Without a set asked for, every element counts in both alike.
    return {kind: l2d - sum(coupling[kind or "i"] for coupling in couplings) - subtracted
            for kind in sorted(kinds or {""})}


def arrange_psi(state):
    """The ψ of every ψ section-element group in every flows run of a section
    that has its L2D: "psi_i" and "psi_e" (or "psi") with their rows after
    "lf2d", with the group's number appended when several groups have ψ."""
    numbers = state.script_data.get("psi_groups", [])
    for descriptor in state.descriptors:
        key = descriptor.get("bind", "")
        if not key.startswith("simulation_") or descriptor.get("__tag__") not in FLOWS_TAGS:
            continue
        outputs = state.output[key]
        if "l2d" not in outputs:
            continue
        found = []
        for number in numbers:
            values = group_psi(float(outputs["l2d"]), group_elements(outputs, number))
            if values is not None:
                found.append((number, values))
        rows = []
        for number, values in found:
            for kind, value in values.items():
                bind = "psi_" + kind if kind else "psi"
                name = PSI_NAMES[kind]
                if len(found) > 1:
                    bind += "_%d" % number
                    name += " (%d)" % number
                outputs[bind] = value
                rows.append(number_row(name, bind, "W/mK", bind))
        insert_after(descriptor["parameter_map"], "lf2d", rows)


# ---- L factors ----

def l_matrix(state):
    """The L factors of EN ISO 10211 between every two environments (W/(m·K)
    for a section, W/K for a 3D model), matrix[i][j] = L_ij; the diagonal is 0."""
    data = state.script_data["l_factors"]
    environment_list = data["environments"]
    count = len(environment_list)
    matrix = [[0.0] * count for _ in range(count)]
    if count == 2:
        coupling = simulation_l2d(state, "simulation_1", state.output["simulation_1"])
        matrix[0][1] = matrix[1][0] = coupling
        return matrix
    # Environment `position` at 1 °C, the others at 0 °C: the flow from
    # environment i is L_i,position · (0 − 1).
    for position, outputs in zip(data.get("run_positions", []), data["runs"]):
        flows = environment_flows(outputs, environment_list)
        for i in range(count):
            if i != position:
                matrix[i][position] = -flows[i]
    return matrix


def find_row(rows, bind):
    for row in rows:
        if isinstance(row, dict) and row.get("bind") == bind:
            return row
    return None


def arrange_l_factors(state):
    """The "l_table" grid of "simulation_1"/"advanced_results"/"boundary" and,
    without "discard_l", the extra runs as "l_runs" beside it."""
    data = state.script_data.get("l_factors")
    if not isinstance(data, dict) or "simulation_1" not in state.output:
        return
    if not data["compute"]:
        return
    environment_list = data["environments"]
    matrix = l_matrix(state)
    table = []
    for i, environment in enumerate(environment_list):
        row = {"name": environment["name"]}
        for j in range(len(environment_list)):
            row["env_%d" % (j + 1)] = matrix[i][j]
        table.append(row)
    boundary = state.output["simulation_1"]["advanced_results"]["boundary"]
    boundary["l_table"] = table
    if data["runs"] and not data["discard"]:
        boundary["l_runs"] = data["runs"]

    # A section's flows are per metre of its width; a 3D model's are whole flows.
    unit = "W/K" if state.output["simulation_1"].get("3d_simulation") else "W/mK"
    columns = [{"name": "Environment", "bind": "name", "type": "string", "default": ""}]
    for j, environment in enumerate(environment_list):
        columns.append(number_row(environment["name"], "env_%d" % (j + 1), unit, "env_%d" % (j + 1)))
    descriptor = state.simulation_descriptor("simulation_1")
    advanced = find_row(descriptor["parameter_map"], "advanced_results") if descriptor else None
    page = find_row(advanced.get("parameter_map", []), "boundary") if advanced else None
    if page is None:
        raise RuntimeError("The flows simulation has no boundary page for its L factors.")
    page.setdefault("parameter_map", []).append({
        "name": "L factors", "bind": "l_table", "type": "grid", "grid_cols": columns,
        "__tag__": "l_table"})


# ---- g factors ----

def g_factors(data):
    """The g factors, one per environment, from what the simulation script
    gathered at the point: the sampled temperatures of the runs with one
    environment at 1 °C and the others at 0 °C, or with two environments at
    different temperatures g_i = (θ_si − θ_e) / (θ_i − θ_e) for the internal
    one and g_e = 1 − g_i."""
    environment_list = data["environments"]
    internal, external = data["internal"], data["external"]
    factors = [0.0] * len(environment_list)
    if "unit_positions" in data:
        for position, temperature in zip(data["unit_positions"], data["unit_temperatures"]):
            factors[position] = float(temperature)
        if len(environment_list) == 2:
            factors[external] = 1.0 - factors[internal]
        return factors
    theta_i = environment_list[internal]["temperature"]
    theta_e = environment_list[external]["temperature"]
    factors[internal] = (data["surface_temperature"] - theta_e) / (theta_i - theta_e)
    factors[external] = 1.0 - factors[internal]
    return factors


def arrange_g_factors(state):
    """The "g_table" grid of the first condensation run's
    "advanced_results"/"boundary" and, without "discard_g", the extra runs as
    "g_runs" beside it."""
    data = state.script_data.get("g_factors")
    if not isinstance(data, dict):
        return
    key = data["key"]
    factors = g_factors(data)
    table = [{"name": environment["name"], "g": factor}
             for environment, factor in zip(data["environments"], factors)]
    boundary = state.output[key]["advanced_results"]["boundary"]
    boundary["g_table"] = table
    if data["runs"] and not data["discard"]:
        boundary["g_runs"] = data["runs"]

    descriptor = state.simulation_descriptor(key)
    advanced = find_row(descriptor["parameter_map"], "advanced_results") if descriptor else None
    page = find_row(advanced.get("parameter_map", []), "boundary") if advanced else None
    if page is None:
        raise RuntimeError("The condensation simulation %s has no boundary page for its g factors." % key)
    page.setdefault("parameter_map", []).append({
        "name": "g factors", "bind": "g_table", "type": "grid", "__tag__": "g_table",
        "grid_cols": [
            {"name": "Environment", "bind": "name", "type": "string", "default": ""},
            {"name": "g", "bind": "g", "type": "double", "format": "%.6f",
             "default": 0.0, "__tag__": "g"},
        ]})


# ---- temperature factor fRsi ----

def arrange_surface_factors(state):
    """θsi,min and fRsi = (θsi,min − θe) / (θi − θe) of EN ISO 13788 in every
    condensation run the simulation script measured, after its condensation
    or mould length row; none when the two main environments have one
    temperature."""
    for data in state.script_data.get("surface_factors", []):
        key = data["key"]
        outputs = state.output.get(key)
        descriptor = state.simulation_descriptor(key)
        if not isinstance(outputs, dict) or descriptor is None:
            continue
        theta_i = float(data["internal_temperature"])
        theta_e = float(data["external_temperature"])
        theta_si = float(data["surface_temperature"])
        outputs["tsi_min"] = theta_si
        rows = [{"name": "θsi,min", "bind": "tsi_min", "type": "double", "format": "%.2f",
                 "unit": "°C", "default": 0.0, "__tag__": "tsi_min"}]
        if abs(theta_i - theta_e) >= 1e-9:
            outputs["frsi"] = (theta_si - theta_e) / (theta_i - theta_e)
            rows.append({"name": "fRsi", "bind": "frsi", "type": "double", "format": "%.3f",
                         "default": 0.0, "__tag__": "frsi"})
        after = "mold_length" if find_row(descriptor["parameter_map"], "mold_length") else "dew_length"
        insert_after(descriptor["parameter_map"], after, rows)


# ---- condensation and insulation panel ----

def arrange_condensation(state):
    """What the condensation and insulation-panel runs need arranged: nothing.
    The condensation runs keep the driver's own layout ("dew_length" or
    "mold_length", "tf_analysis", the Glaser results of their elements), and
    the insulation-panel run gets its rows and the top-level "lf2d" with the
    flows runs."""


# ---- transient series ----

# The time units of the Dynamic tab's "graphs_time_unit", smallest first,
# with their length in seconds and their axis label. A month is a twelfth of
# the boundary solver's 365-day year.
GRAPH_TIME_UNITS = (
    ("second", 1.0, "s"),
    ("minute", 60.0, "min"),
    ("hour", 3600.0, "h"),
    ("6_hours", 21600.0, "6 h"),
    ("day", 86400.0, "d"),
    ("month", 365 * 86400.0 / 12, "months"),
    ("year", 365 * 86400.0, "years"),
)
PLOT_COLORS = ("red", "blue", "green", "black", "gray")


def graph_time_unit(choice, span):
    """(seconds, label) of the time axis: the chosen unit, or for "automatic"
    the largest unit that still gives at least two units over `span` s."""
    for key, seconds, label in GRAPH_TIME_UNITS:
        if key == choice:
            return seconds, label
    chosen = GRAPH_TIME_UNITS[0]
    for unit in GRAPH_TIME_UNITS:
        if span >= 2.0 * unit[1] * (1.0 - 1e-9):
            chosen = unit
    return chosen[1], chosen[2]


def series_plot(data, transient):
    """The plot of the heat flow from each environment into the section over
    the series' step times (start + k/n·(end − start))."""
    seconds, label = graph_time_unit(str(transient.get("graphs_time_unit", "automatic")),
                                     data["end"] - data["start"])
    relative = transient.get("graphs_time_unit_relative", True)
    relative = bool(relative) if isinstance(relative, (bool, int, float)) else True
    origin = data["start"] if relative else 0.0
    times = [(data["start"] + k * data["step"] - origin) / seconds for k in range(len(data["flows"]))]
    curves = []
    legends = []
    for position, name in enumerate(data["environments"]):
        color = PLOT_COLORS[position % len(PLOT_COLORS)]
        curves.append({"points": [[float(t), float(flows[position])] for t, flows in zip(times, data["flows"])],
                       "color": color})
        legends.append({"value": name, "color": color})
    axis = "time from the series start" if relative else "time from the start of the year"
    return {"title": "Heat flow from each environment [W/m] over the %s [%s]" % (axis, label),
            "unit": "W/m", "x_unit": label, "curves": curves, "legends": legends}


def longest_run_hours(lengths, step):
    """The longest continuous time (h) that a list of mould lengths per step
    stayed above zero, each step standing for one step of `step` s."""
    longest = current = 0
    for length in lengths:
        current = current + 1 if length > 0.0 else 0
        longest = max(longest, current)
    return longest * step / 3600.0


def mold_duration_table(state, data, outputs):
    """Per used boundary of the main internal environment, the longest time
    its mould length stayed above zero and whether that reaches "mold_x"."""
    transient = state.script_data.get("series_options", {})
    mold_x = transient.get("mold_x", 1.0)
    mold_x = float(mold_x) if isinstance(mold_x, (int, float)) and not isinstance(mold_x, bool) else 1.0
    names = {}
    for condition in outputs["advanced_results"]["boundary"].get("boundaries", []):
        if isinstance(condition, dict):
            names[str(condition.get("id", ""))] = str(condition.get("name", ""))
    table = []
    for boundary_id, lengths in sorted(data["mold_lengths"].items(), key=lambda item: int(item[0])):
        duration = longest_run_hours(lengths, data["step"])
        table.append({"name": names.get(boundary_id, boundary_id), "duration": duration,
                      "mold_x": mold_x, "reached": duration >= mold_x})
    return table


def series_page(descriptor, key):
    """The boundary page of a series' descriptor, where its tables go."""
    advanced = find_row(descriptor["parameter_map"], "advanced_results")
    page = find_row(advanced.get("parameter_map", []), "boundary") if advanced else None
    if page is None:
        raise RuntimeError("The series %s has no boundary page for its mould durations." % key)
    return page


def arrange_series(state):
    """Each series' plot of the heat flows over time and, for the mould
    series, its "mold_duration" grid."""
    transient = state.script_data.get("series_options", {})
    for data in state.script_data.get("series", []):
        key = data["key"]
        outputs = state.output[key]
        descriptor = state.simulation_descriptor(key)
        if descriptor is None:
            raise RuntimeError("The series %s has no descriptor." % key)
        outputs["heat_flow_plot"] = series_plot(data, transient)
        descriptor["parameter_map"].append({"name": "Heat flows over time", "bind": "heat_flow_plot",
                                            "type": "plot", "__tag__": "heat_flow_plot"})
        if outputs.get("boundary_variant") != "mold":
            continue
        outputs["advanced_results"]["boundary"]["mold_duration"] = mold_duration_table(state, data, outputs)
        series_page(descriptor, key).setdefault("parameter_map", []).append({
            "name": "Mold duration", "bind": "mold_duration", "type": "grid", "__tag__": "mold_duration",
            "grid_cols": [
                {"name": "Boundary", "bind": "name", "type": "string", "default": ""},
                {"name": "Longest duration", "bind": "duration", "type": "double", "format": "%.2f",
                 "unit": "h", "default": 0.0, "__tag__": "mold_duration_h"},
                {"name": "Min. mold duration (X)", "bind": "mold_x", "type": "double", "format": "%.2f",
                 "unit": "h", "default": 0.0, "__tag__": "mold_x"},
                {"name": "Reached", "bind": "reached", "type": "bool", "default": False,
                 "__tag__": "mold_reached"},
            ]})


# ---- periodic characteristics ----

import cmath
import math


def lag_complex(pair):
    return complex(float(pair[0]), float(pair[1]))


def lag_extreme(samples, step, largest):
    """(value, time within the period in s) of the largest or smallest sample."""
    pick = max if largest else min
    index = pick(range(len(samples)), key=lambda k: samples[k])
    return samples[index], index * step


def lag_sub_result(prefix, element, run, step):
    """One element of Z with the curves of the run it comes from: side 1's surface temperature and
    heat flow (from its environment into the section), side 2's environment temperature and heat
    flow (from the section into its environment), the flows in W/m as the driver gives them."""
    entry = {prefix + "mod": abs(element), prefix + "arg": cmath.phase(element)}
    for key, name, largest in (("in_t_max", "t1", True), ("in_qr_max", "q1", True),
                               ("ex_t_max", "air2", True), ("ex_qr_min", "q2", False)):
        value, time = lag_extreme(run[name], step, largest)
        entry[prefix + key] = value
        entry[prefix + key + "_time"] = time
    for key, name in (("in_t_samples", "t1"), ("ex_t_samples", "air2"), ("in_qr_samples", "q1"),
                      ("ex_qr_samples", "q2")):
        entry[prefix + key] = [float(value) for value in run[name]]
    return entry


def lag_characteristics(data):
    """The dictionary of the periodic result from the two sinusoidal runs. With (theta2, q2) =
    Z (theta1, q1), q counted from side 1 towards side 2 and per unit area: the run exciting side 1
    (theta1 = 1, theta2 = 0) gives q1A and q2A, the one exciting side 2 (theta1 = 0, theta2 = 1)
    gives q1B and q2B, hence Z12 = 1/q1B, Z22 = q2B/q1B, Z11 = -q1A/q1B and Z21 = q2A - Z22 q1A."""
    run_a, run_b = data["runs"]
    period = float(data["period"])
    step = float(data["time_step"])
    q1a = lag_complex(run_a["q1_h"]) / run_a["width"]
    q2a = lag_complex(run_a["q2_h"]) / run_a["width"]
    q1b = lag_complex(run_b["q1_h"]) / run_b["width"]
    q2b = lag_complex(run_b["q2_h"]) / run_b["width"]
    if abs(q1b) < 1e-12:
        raise RuntimeError("The thermal lag run exciting the %s environment moved no heat to the %s "
                           "environment: the two are not coupled through the section."
                           % (data["side_names"][1], data["side_names"][0]))
    z12 = 1.0 / q1b
    z22 = q2b / q1b
    z11 = -q1a / q1b
    z21 = q2a - z22 * q1a
    u = run_a["steady_flow"] / run_a["width"]
    if u <= 0.0:
        raise RuntimeError("The thermal lag runs found no steady heat flow between the %s and the %s "
                           "environment, so no decrement factor." % tuple(data["side_names"]))
    y12 = -1.0 / z12
    y11 = -z11 / z12
    y22 = -z22 / z12
    to_capacity = period / (2.0 * math.pi)
    lag = {
        "dynamic_u_modulus": abs(y12),
        "dynamic_u_time_shift": to_capacity * cmath.phase(y12),
        "u_attenuation": abs(y12) / u,
        "y_11_mod": abs(y11),
        "y_11_arg": cmath.phase(y11),
        "y_22_mod": abs(y22),
        "y_22_arg": cmath.phase(y22),
        "k_1": to_capacity * abs((z11 - 1.0) / z12),
        "k_2": to_capacity * abs((z22 - 1.0) / z12),
        "period_length": period,
    }
    for prefix, element, run in (("z_11_", z11, run_a), ("z_12_", z12, run_b), ("z_21_", z21, run_a),
                                 ("z_22_", z22, run_b)):
        lag.update(lag_sub_result(prefix, element, run, step))
    return lag


def arrange_lag(state):
    """The periodic result "dynamic_lag", which the simulator node turns into its record, and,
    unless discarded, the two sinusoidal series beside it as "dynamic_lag_runs" (hidden from the
    panels, and no simulations of their own: as flows runs the frame-Uf calculation would take
    them for the insulation-panel run)."""
    data = state.script_data.get("lag")
    if not isinstance(data, dict):
        return
    state.output["dynamic_lag"] = lag_characteristics(data)
    state.descriptors.append({"name": "Periodic thermal characteristics", "bind": "dynamic_lag",
                              "type": "hc2d_dynamic_lag_result_dlg", "__tag__": "dynamic_lag"})
    if data.get("series"):
        state.output["dynamic_lag_runs"] = list(data["series"])


# ---- main ----

def main():
    global Output, OutputDescriptors
    state = ResultsState()
    arrange_l_factors(state)
    arrange_flows(state)
    arrange_psi(state)
    arrange_condensation(state)
    arrange_surface_factors(state)
    arrange_g_factors(state)
    arrange_series(state)
    arrange_lag(state)
    Output = state.output
    OutputDescriptors = state.descriptors


main()
