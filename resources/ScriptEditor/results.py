# Default results script of a Veltrin project.
#
# Derives and arranges what the simulation script ran: the L2D, U and lf2d
# rows of the flows runs, the top-level "lf2d", the tables of L and g factors,
# the series' tables and plots and the periodic result. It takes its input
# from the simulation script's Output and consumes Output["script_data"],
# which never stays in the final output.
#
# The script runs as source text in the interpreter's main namespace: it
# imports no sibling file, prints nothing on success and raises on any
# failure, so that the task fails with the traceback.

# ---- inputs [scripts-core] ----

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


# ---- flows rows and lf2d [scripts-core] ----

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
    if len(data["environments"]) == 2:
        return two_environment_l2d(outputs, data)
    unit_runs = state.script_data.get("l2d_runs", {})
    if key not in unit_runs:
        raise RuntimeError("The simulation script left no run for the L2D of %s." % key)
    return unit_run_l2d(unit_runs[key], data)


def arrange_flows(state):
    """"l2d", "u" and "lf2d" with their rows in every flows run, and the
    top-level "lf2d": that of the insulation-panel run when there is one,
    else that of "simulation_1"."""
    top = None
    for descriptor in list(state.descriptors):
        key = descriptor.get("bind", "")
        if not key.startswith("simulation_") or descriptor.get("__tag__") not in FLOWS_TAGS:
            continue
        outputs = state.output[key]
        l2d = simulation_l2d(state, key, outputs)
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
    state.descriptors.append(number_row("Lf2D", "lf2d", "W/mK", "lf2d"))


# ---- L factors [scripts-core] ----

def l_matrix(state):
    """The L factors of EN ISO 10211 between every two environments (W/(m·K)),
    matrix[i][j] = L_ij; the diagonal is 0."""
    data = state.script_data["l_factors"]
    environment_list = data["environments"]
    count = len(environment_list)
    matrix = [[0.0] * count for _ in range(count)]
    if count == 2:
        coupling = two_environment_l2d(state.output["simulation_1"], data)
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

    columns = [{"name": "Environment", "bind": "name", "type": "string", "default": ""}]
    for j, environment in enumerate(environment_list):
        columns.append(number_row(environment["name"], "env_%d" % (j + 1), "W/mK", "env_%d" % (j + 1)))
    descriptor = state.simulation_descriptor("simulation_1")
    advanced = find_row(descriptor["parameter_map"], "advanced_results") if descriptor else None
    page = find_row(advanced.get("parameter_map", []), "boundary") if advanced else None
    if page is None:
        raise RuntimeError("The flows simulation has no boundary page for its L factors.")
    page.setdefault("parameter_map", []).append({
        "name": "L factors", "bind": "l_table", "type": "grid", "grid_cols": columns,
        "__tag__": "l_table"})


# ---- g factors [scripts-junction] ----

def arrange_g_factors(state):
    """The "g_table" of the first condensation run."""


# ---- condensation and insulation panel [scripts-cond] ----

def arrange_condensation(state):
    """What the condensation and insulation-panel runs need arranged."""


# ---- transient series [scripts-series] ----

def arrange_series(state):
    """The series' tables and plots."""


# ---- periodic characteristics [scripts-lag] ----

def arrange_lag(state):
    """The periodic result "dynamic_lag"."""


# ---- main [scripts-core] ----

def main():
    global Output, OutputDescriptors
    state = ResultsState()
    arrange_l_factors(state)
    arrange_flows(state)
    arrange_condensation(state)
    arrange_g_factors(state)
    arrange_series(state)
    arrange_lag(state)
    Output = state.output
    OutputDescriptors = state.descriptors


main()
