# Default simulation script of a Veltrin project.
#
# Runs the simulations of the section this project's simulator node feeds and
# hands them to the results script: every kept run becomes "simulation_N" in
# Output (N = 1, 2, ... without gaps, "simulation_1" always the flows run) with
# one descriptor in OutputDescriptors. What the results script still has to
# derive travels under Output["script_data"], which that script removes. A
# condensation or mould run that the project's conditions cannot prepare is
# left out and listed under Output["left_out_analyses"] with the reason.
#
# The script runs as source text in the interpreter's main namespace: it
# imports no sibling file, prints nothing on success and raises on any
# failure, so that the task fails with the traceback.

# ---- settings and inputs ----

def section_id():
    """The section of the simulator node, 0 when the driver names none."""
    return int(Input.get("default_geometry_id", 0))


def global_parameters():
    parameters = Input.get("global_parameters", {})
    return parameters if isinstance(parameters, dict) else {}


def settings_tab(settings, key):
    """One tab of the simulation settings ("simulation_settings" for the Basic
    or Advanced tab, "flows" for the Steady tab, "transient" for the Dynamic
    tab); an empty dict when the settings lack it."""
    tab = settings.get(key, {})
    return tab if isinstance(tab, dict) else {}


def flag(tab, key, default):
    """A bool option of a settings tab; its default when missing."""
    value = tab.get(key, default)
    return bool(value) if isinstance(value, (bool, int, float)) else default


def active_timing(section):
    """The section's dynamic timing alternative when it is active, else None."""
    timing = Simulator.getBoundaryTiming(section, 0, 0)
    dynamic = timing.get("dynamic_timing") if isinstance(timing, dict) else None
    if isinstance(dynamic, dict) and flag(dynamic, "active", False):
        return dynamic
    return None


class ScriptState:
    """What the sections share: the section, its settings and conditions, and
    the Output and OutputDescriptors being built."""

    def __init__(self):
        self.section = section_id()
        self.settings = Simulator.getSimulationSettings(self.section, 0, 0)
        self.basic = settings_tab(self.settings, "simulation_settings")
        self.steady = settings_tab(self.settings, "flows")
        self.transient = settings_tab(self.settings, "transient")
        self.conditions = Simulator.getBoundaryConditions(self.section, 0, 0)
        self.groups = Simulator.getSpecialElementsInfo(self.section)
        self.timing = active_timing(self.section)
        self.output = {}
        self.descriptors = []
        self.script_data = {}


# ---- run helper ----

import Veltrin


def run_input(variant, extra=None):
    """The input map of one driver call."""
    keys = {"global_parameters": global_parameters(), "boundary_variant": variant}
    if extra:
        keys.update(extra)
    return keys


def simulate(state, variant, group_modes, conditions=None, extra=None):
    """One driver call on the state's section; returns (outputs, descriptors).
    A failed call raises with the driver's own text; a run the project's
    conditions cannot prepare raises Veltrin.AnalysisUnavailable as it came,
    for the caller to leave that analysis out (leave_out)."""
    if conditions is None:
        conditions = state.conditions
    try:
        return Simulator.simulate(state.section, 0, 0, list(group_modes), conditions,
                                  run_input(variant, extra))
    except Veltrin.AnalysisUnavailable:
        raise
    except RuntimeError as error:
        raise RuntimeError("The %s simulation of section %d failed: %s"
                           % (variant, state.section, error)) from error


# ---- group configurations ----

SECTION_ELEMENTS_GROUP = "__bridge_section_elements__"
BRIDGE_AREAS_GROUP = "__bridge_areas__"
INSULATION_PANEL_GROUP = "__10077-2_insulation_panel__"


def group_kind(group):
    """The special-element kind of an elements group of Simulator.getSpecialElementsInfo."""
    element = group.get("element", {})
    kind = element.get("__descriptor_name__", "") if isinstance(element, dict) else ""
    return kind or SECTION_ELEMENTS_GROUP


# Configuration per group kind and run kind. Flows: insulation panels marked
# only (their elements evaluated with the results), section elements
# evaluated. Condensation: the Glaser analyses need configuration 2.
# Insulation-panel run: the glazing replaced by the EN ISO 10077-2 panel.
# Bridge areas never change the model.
GROUP_CONFIGURATIONS = {
    "flows": {INSULATION_PANEL_GROUP: 3, SECTION_ELEMENTS_GROUP: 1},
    "condensation": {INSULATION_PANEL_GROUP: 2, SECTION_ELEMENTS_GROUP: 2},
    "insulation_panel": {INSULATION_PANEL_GROUP: 1, SECTION_ELEMENTS_GROUP: 1},
}


def configurations(state, run_kind):
    """One configuration number per elements group of the section."""
    table = GROUP_CONFIGURATIONS[run_kind]
    return [table.get(group_kind(group), 0) for group in state.groups]


# ---- environments ----

def boundary_results(outputs):
    """The boundary results of a run ("advanced_results"/"boundary")."""
    try:
        return outputs["advanced_results"]["boundary"]
    except (KeyError, TypeError):
        raise RuntimeError("The %s simulation gave no boundary results."
                           % outputs.get("boundary_variant", "flows"))


def boundary_temperature(condition):
    """The temperature of a completed boundary map of the boundary results."""
    if condition.get("type") == "environment_air":
        return float(condition.get("air_temperature", 0.0))
    return float(condition.get("temperature", 0.0))


def main_couple(state):
    """The ids (internal, external) of the declared main internal/external
    couple, or None when the coupling settings name none."""
    coupling = Simulator.getSettings(state.section, 0, 0, "boundary_coupling")
    couples = coupling.get("couples", []) if isinstance(coupling, dict) else []
    if not isinstance(couples, list):
        couples = []
    index = int(coupling.get("int_ext_couple", -1)) if isinstance(coupling, dict) else -1
    if index == -1 and len(couples) == 1:
        index = 0
    if 0 <= index < len(couples):
        couple = couples[index]
        return int(couple.get("internal_id", -1)), int(couple.get("external_id", -1))
    return None


def environments(state, outputs):
    """The environments of a run: the boundary solver's groups, each with its
    boundary ids, name and temperature, and the positions of the main internal
    and external environments ("internal", "external"): those of the main
    couple, or with two environments and no couple the warmer is internal."""
    results = boundary_results(outputs)
    completed = {}
    for condition in results.get("boundaries", []):
        completed[int(condition.get("id", -1))] = condition
    readable = results.get("groups_readable", [])
    found = []
    for position, members in enumerate(results.get("groups", [])):
        ids = [int(member) for member in members]
        temperatures = [boundary_temperature(completed[i]) for i in ids if i in completed]
        if position < len(readable) and isinstance(readable[position], dict):
            name = str(readable[position].get("value", ""))
        else:
            name = " - ".join(str(completed[i].get("name", "")) for i in ids if i in completed)
        found.append({
            "ids": ids,
            "name": name,
            "temperature": sum(temperatures) / len(temperatures) if temperatures else 0.0,
        })
    # The task refuses such a model before the script starts, in the same words (translated
    # there); this stays the last guard, for a run the task could not count beforehand. A 3D
    # run simulates the model its sections are stacked into, not one section.
    model_3d = bool(outputs.get("3d_simulation"))
    if len(found) < 2 and model_3d:
        raise RuntimeError("The model needs at least two environments (groups of boundary "
                           "conditions) for its heat flows; it has %d. Assign the conditions on the "
                           "Boundary tab." % len(found))
    if len(found) < 2:
        raise RuntimeError("The section needs at least two environments (groups of boundary "
                           "conditions) for its heat flows; it has %d. Assign the conditions on the "
                           "Boundary tab." % len(found))

    def environment_of(boundary_id):
        for position, environment in enumerate(found):
            if boundary_id in environment["ids"]:
                return position
        return -1

    internal = external = -1
    couple = main_couple(state)
    if couple is not None:
        internal, external = environment_of(couple[0]), environment_of(couple[1])
    if (internal < 0 or external < 0 or internal == external) and len(found) == 2:
        internal = 0 if found[0]["temperature"] >= found[1]["temperature"] else 1
        external = 1 - internal
    if internal < 0 or external < 0 or internal == external:
        raise RuntimeError("The %s has %d environments but no main internal/external "
                           "couple between two of them: choose one in the boundary coupling."
                           % ("model" if model_3d else "section", len(found)))
    return {"list": found, "internal": internal, "external": external}


# ---- analyses left out ----

def leave_out(state, variant, reason):
    """Lists a condensation or mould run ("dew", "mold") that the project's
    conditions cannot prepare under Output["left_out_analyses"], with the
    driver's reason; the heat flows need no humidity and stay. The window and
    the headless runner tell the user from this list."""
    state.output.setdefault("left_out_analyses", []).append(
        {"analysis": variant, "reason": str(reason)})


# ---- descriptors and numbering ----

VARIANT_LABELS = {"flows": "Flows", "dew": "Surf. cond.", "mold": "Mold"}


def variant_label(outputs, descriptors):
    """The translated label of the run's variant: the driver names its popup
    "Advanced <label>" in the interface language."""
    variant = outputs.get("boundary_variant", "flows")
    for row in descriptors:
        if row.get("bind") == "advanced_results":
            name = str(row.get("name", ""))
            if " " in name:
                return name.split(" ", 1)[1]
    return VARIANT_LABELS.get(variant, variant)


def add_simulation(state, outputs, descriptors, tag, name=None):
    """Keeps a run as the next "simulation_N" with its descriptor; returns the key."""
    number = 1
    while ("simulation_%d" % number) in state.output:
        number += 1
    key = "simulation_%d" % number
    descriptor_name = "__%s__" % key
    outputs["__descriptor_name__"] = descriptor_name
    state.output[key] = outputs
    # Each run is a page of the Results panel, whose page changes select the run.
    state.descriptors.append({
        "bind": key,
        "type": "parameter_map",
        "__descriptor_name__": descriptor_name,
        "name": name if name is not None else variant_label(outputs, descriptors),
        "__tag__": tag,
        "parameter_map_style": "tabbed",
        "parameter_map": descriptors,
    })
    return key


# ---- flows run and L factors ----

def taken_from_base(variant, base, key):
    """Whether a variant takes `key` from its base variant, as the boundary
    solver resolves a "base": a surface-condensation variant keeps its own
    surface resistance (and, over the flows variant, its own humidity), and no
    variant takes the analysis keys of its base."""
    if key in ("u_factor_surface", "analysis_group", "phi_sat", "humidity_affected_by_altitude"):
        return False
    if variant != "dew":
        return True
    if key in ("surface_resistance", "surface_resistance_type"):
        return False
    return not (base == "flows" and key.startswith("humidity"))


def resolved_variant(conditions, condition, variant, seen=None):
    """The values of a variant of a boundary condition with its "base" chain
    resolved as the boundary solver resolves it: the base variant (of the
    boundary "base_boundary_id", by default the same one) gives every key it
    passes on."""
    own = condition.get(variant, {})
    values = dict(own) if isinstance(own, dict) else {}
    base = values.get("base", "none")
    if not isinstance(base, str) or base == "none":
        return values
    seen = set() if seen is None else seen
    base_id = int(values.get("base_boundary_id", condition.get("id", -1)))
    if not 0 <= base_id < len(conditions) or (base_id, base) in seen:
        raise RuntimeError("The %s values of boundary condition \"%s\" take their base from a missing "
                           "or cyclic variant." % (variant, condition.get("name", "")))
    seen.add((base_id, base))
    for key, value in resolved_variant(conditions, conditions[base_id], base, seen).items():
        if taken_from_base(variant, base, key):
            values[key] = value
    return values


def own_variant(conditions, condition, variant):
    """A copy of the variant map of a boundary condition that stands on its own
    values: its "base" chain resolved, then cut."""
    values = resolved_variant(conditions, condition, variant)
    values["base"] = "none"
    return values


def fixed_conditions(state, environment_list, temperatures, variant):
    """The section's boundary conditions with every environment at a fixed
    temperature (air and surface temperature types "fixed"), surface
    resistances unchanged."""
    conditions = [dict(condition) for condition in state.conditions]
    for environment, temperature in zip(environment_list, temperatures):
        for boundary_id in environment["ids"]:
            if not 0 <= boundary_id < len(conditions):
                continue
            condition = conditions[boundary_id]
            values = own_variant(state.conditions, condition, variant)
            values["air_temperature_type"] = "fixed"
            values["air_temperature"] = float(temperature)
            values["temperature_type"] = "fixed"
            values["temperature"] = float(temperature)
            condition[variant] = values
    return conditions


def run_unit_environment(state, found, position, variant, run_configurations):
    """One run with environment `position` at 1 °C and all others at 0 °C
    (EN ISO 10211 coupling coefficients); returns its outputs."""
    temperatures = [1.0 if k == position else 0.0 for k in range(len(found["list"]))]
    conditions = fixed_conditions(state, found["list"], temperatures, variant)
    outputs, _ = simulate(state, variant, run_configurations, conditions)
    return outputs


def same_temperature(found):
    """Whether the main environments are too close in temperature for a heat
    flow over a temperature difference."""
    internal = found["list"][found["internal"]]["temperature"]
    external = found["list"][found["external"]]["temperature"]
    return abs(internal - external) < 1e-6


def run_flows(state):
    """The flows run of the section, kept as "simulation_1"."""
    outputs, descriptors = simulate(state, "flows", configurations(state, "flows"))
    add_simulation(state, outputs, descriptors, "flow_s")
    return outputs


def run_l_factors(state, flows_outputs):
    """The runs the L factors need. Two environments: none, the flows run
    gives them. More: one run per environment at 1 °C with the others at
    0 °C; without "compute_l" only the run of the main internal environment,
    which the L2D between the main environments needs, and it is dropped."""
    found = environments(state, flows_outputs)
    compute = flag(state.steady, "compute_l", True)
    data = {
        "environments": found["list"],
        "internal": found["internal"],
        "external": found["external"],
        "compute": compute,
        "discard": flag(state.steady, "discard_l", True),
        "runs": [],
    }
    flows_configurations = configurations(state, "flows")
    if len(found["list"]) == 2 and same_temperature(found):
        # No temperature difference to divide by: the coupling comes from a
        # run at 1 °C and 0 °C instead, kept for the L2D only.
        state.script_data.setdefault("l2d_runs", {})["simulation_1"] = run_unit_environment(
            state, found, found["internal"], "flows", flows_configurations)
    elif len(found["list"]) > 2:
        positions = range(len(found["list"])) if compute else [found["internal"]]
        data["run_positions"] = list(positions)
        data["runs"] = [run_unit_environment(state, found, position, "flows", flows_configurations)
                        for position in positions]
        internal_run = data["runs"][data["run_positions"].index(found["internal"])]
        state.script_data.setdefault("l2d_runs", {})["simulation_1"] = internal_run
    state.script_data["l_factors"] = data


def l2d_unit_run(state, key, run_configurations):
    """For a further flows run kept as `key`: with more than two environments
    its L2D needs its own run with the main internal environment at 1 °C and
    the others at 0 °C, in the same configurations. Call after run_l_factors."""
    data = state.script_data["l_factors"]
    found = {"list": data["environments"], "internal": data["internal"], "external": data["external"]}
    if len(data["environments"]) <= 2 and not same_temperature(found):
        return
    state.script_data.setdefault("l2d_runs", {})[key] = run_unit_environment(
        state, found, data["internal"], "flows", run_configurations)


# ---- g factors ----

def first_condensation_run(state):
    """The key of the first condensation run kept, or None."""
    tags = [tag for _, _, tag in CONDENSATION_RUNS]
    for descriptor in state.descriptors:
        if descriptor.get("__tag__") in tags:
            return descriptor["bind"]
    return None


def coldest_internal_point(found, outputs):
    """(temperature, [x, y]) of the lowest surface temperature over the used
    boundaries of the main internal environment, from the run's boundary
    analysis ("min_t" and "min_t_pos" of each boundary's record)."""
    records = boundary_results(outputs).get("tf_analysis", [])
    coldest = None
    for boundary_id in found["list"][found["internal"]]["ids"]:
        if not 0 <= boundary_id < len(records) or not isinstance(records[boundary_id], dict):
            continue
        record = records[boundary_id]
        position = record.get("min_t_pos")
        # A boundary the mesh does not touch keeps no length and no position.
        if float(record.get("length", 0.0)) <= 0.0 or not isinstance(position, list) \
                or len(position) != 2:
            continue
        temperature = float(record.get("min_t", 0.0))
        if coldest is None or temperature < coldest[0]:
            coldest = (temperature, [float(position[0]), float(position[1])])
    if coldest is None:
        raise RuntimeError("The %s simulation found no surface of the main internal environment "
                           "for the g factors." % outputs.get("boundary_variant", "condensation"))
    return coldest


def run_g_factors(state):
    """The temperature weighting factors of EN ISO 10211 (g factors) with
    "compute_g", at the point of lowest internal surface temperature of the
    first condensation run; none without a condensation run. Two environments:
    the run itself gives them, unless their temperatures are equal, when one
    run with the internal environment at 1 °C and the external at 0 °C does.
    More: one run per environment at 1 °C with the others at 0 °C, in the
    condensation run's variant, each sampled at that point. The results script
    derives the factors from the temperatures gathered here."""
    if not flag(state.steady, "compute_g", False):
        return
    key = first_condensation_run(state)
    if key is None:
        return
    outputs = state.output[key]
    variant = outputs.get("boundary_variant", "dew")
    found = environments(state, outputs)
    temperature, point = coldest_internal_point(found, outputs)
    data = {
        "key": key,
        "environments": found["list"],
        "internal": found["internal"],
        "external": found["external"],
        "point": point,
        "surface_temperature": temperature,
        "discard": flag(state.steady, "discard_g", True),
        "runs": [],
    }
    run_configurations = configurations(state, "condensation")
    count = len(found["list"])
    if count > 2 or same_temperature(found):
        # The sampled temperature of the run with environment k at 1 °C and
        # all others at 0 °C is g_k; with two environments only the internal
        # one's run is needed.
        positions = range(count) if count > 2 else [found["internal"]]
        data["unit_positions"] = list(positions)
        data["unit_temperatures"] = []
        for position in positions:
            unit = run_unit_environment(state, found, position, variant, run_configurations)
            data["unit_temperatures"].append(Simulator.sampleTemperature(point[0], point[1]))
            if count > 2:
                data["runs"].append(unit)
    state.script_data["g_factors"] = data


# ---- condensation runs ----

# The condensation runs in the order they are kept: variant, Steady-tab
# option (on unless the settings say otherwise) and the tag by which the
# results display and the report views recognise them.
CONDENSATION_RUNS = (
    ("dew", "compute_dew", "dew_s"),
    ("mold", "compute_mold", "cond_s"),
)


def surface_factor_data(state, key, outputs):
    """What the temperature factor fRsi of a condensation run needs: the lowest
    surface temperature over the main internal environment and the two main
    environments' temperatures in that run; None when the run found no such
    surface."""
    found = environments(state, outputs)
    try:
        temperature, point = coldest_internal_point(found, outputs)
    except RuntimeError:
        return None
    return {
        "key": key,
        "surface_temperature": temperature,
        "point": point,
        "internal_temperature": found["list"][found["internal"]]["temperature"],
        "external_temperature": found["list"][found["external"]]["temperature"],
    }


def run_condensation(state):
    """The surface-condensation run (variant "dew") when "compute_dew" and the
    mould run ("mold") when "compute_mold", kept right after the flows run, so
    that the first of them is "simulation_2". Section-element and
    insulation-panel groups run at the condensation configuration, which the
    Glaser analyses of the mould run need. Each run leaves what its fRsi needs
    to the results script. A run the project's conditions cannot prepare (a
    humidity or temperature derived from an external condition while none is
    coupled) is left out, with why."""
    run_configurations = configurations(state, "condensation")
    for variant, option, tag in CONDENSATION_RUNS:
        if flag(state.steady, option, True):
            try:
                outputs, descriptors = simulate(state, variant, run_configurations)
            except Veltrin.AnalysisUnavailable as unavailable:
                leave_out(state, variant, unavailable)
                continue
            key = add_simulation(state, outputs, descriptors, tag)
            data = surface_factor_data(state, key, outputs)
            if data is not None:
                state.script_data.setdefault("surface_factors", []).append(data)


# ---- insulation-panel run ----

# The scripts cannot reach the program's translations; the variant part of
# the run's name follows the interface language through the driver's label.
INSULATION_PANEL_NAME = "Insulation panel"


def group_has_panel_work(position, group, flows_outputs):
    """Whether insulation-panel group `position` has anything for the panel run:
    a closed path (an element), or section elements, which the flows run
    evaluated into "advanced_results"/"elements_<position + 1>". A group with
    neither would make the driver refuse the panel configuration."""
    if int(group.get("num_cycles", 0)) > 0:
        return True
    advanced = flows_outputs.get("advanced_results", {})
    evaluated = advanced.get("elements_%d" % (position + 1)) if isinstance(advanced, dict) else None
    return isinstance(evaluated, dict) and any(key.startswith("element_") for key in evaluated)


def run_insulation_panel(state):
    """With "computer_uf_psi" and an insulation-panel group that has elements
    or section elements: a second flows run with those groups at the panel
    configuration (the glazing replaced by the EN ISO 10077-2 panel), the
    others as in the flows run. Kept after the condensation runs, it is the
    only flows run after "simulation_1", where the frame Uf looks for it."""
    if not flag(state.basic, "computer_uf_psi", True):
        return
    flows_outputs = state.output.get("simulation_1")
    if not isinstance(flows_outputs, dict):
        return
    run_configurations = configurations(state, "flows")
    panel = GROUP_CONFIGURATIONS["insulation_panel"][INSULATION_PANEL_GROUP]
    panels = [position for position, group in enumerate(state.groups)
              if group_kind(group) == INSULATION_PANEL_GROUP
              and group_has_panel_work(position, group, flows_outputs)]
    if not panels:
        return
    for position in panels:
        run_configurations[position] = panel
    outputs, descriptors = simulate(state, "flows", run_configurations)
    name = "%s %s" % (variant_label(outputs, descriptors), INSULATION_PANEL_NAME)
    key = add_simulation(state, outputs, descriptors, "ip_s", name)
    l2d_unit_run(state, key, run_configurations)


# ---- transient series ----

# The boundary solver's year: 365 days, months starting on these days.
YEAR_SECONDS = 365 * 86400.0
MONTH_START_DAYS = (0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365)
TIMING_UNIT_SECONDS = {
    "__dynamic_timing_second__": 1.0,
    "__dynamic_timing_minute__": 60.0,
    "__dynamic_timing_hour__": 3600.0,
    "__dynamic_timing_day__": 86400.0,
}

# The longest sub-step (s) of the implicit time integration per "precision":
# a series step longer than that is split into equal sub-steps. A finer
# precision never takes a longer sub-step.
SERIES_MAX_SUB_STEP = {"low": 3600.0, "medium": 900.0, "high": 300.0, "very_high": 60.0}

# (Dynamic-tab option, its default, variant, tag, run kind), in run order.
SERIES_KINDS = (
    ("compute_flows", True, "flows", "d_flow_s", "flows"),
    ("compute_dew", False, "dew", "d_dew_s", "condensation"),
    ("compute_condensation", False, "mold", "d_cond_s", "condensation"),
)


def month_start_seconds(month):
    """Seconds from the start of the year to the start of month `month`
    (0 = January; 12 = January of the next year; negative: the year before)."""
    years, in_year = divmod(month, 12)
    return (365.0 * years + MONTH_START_DAYS[in_year]) * 86400.0


def timing_number(timing, key):
    value = timing.get(key, 0)
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        raise RuntimeError("The dynamic timing's \"%s\" is not a number." % key)
    return value


def series_period(timing):
    """The period of a series in seconds from the start of the year: the
    start, the end, the number of kept steps and the time of the static
    run. Steps are one unit of the timing alternative long; the month
    alternative counts whole months (its start month runs from 1, its end
    month up to 24, into the next year) and spreads the period evenly over
    them, so that step k is at start + k/n·(end − start)."""
    kind = timing.get("__descriptor_name__", "")
    if kind == "__dynamic_timing_month__":
        first = int(timing_number(timing, "start_time"))
        last = int(timing_number(timing, "end_time"))
        offset = int(timing_number(timing, "static_simulation_offset"))
        if last < first:
            raise RuntimeError("The dynamic timing ends (month %d) before it starts (month %d): "
                               "set an end month not before the start month." % (last, first))
        if offset < 0:
            raise RuntimeError("The dynamic timing's static simulation offset (%d months) is "
                               "negative." % offset)
        start = month_start_seconds(first - 1)
        return {"start": start, "end": month_start_seconds(last), "count": last - first + 1,
                "static": month_start_seconds(first - 1 - offset)}
    if kind not in TIMING_UNIT_SECONDS:
        raise RuntimeError("Unknown dynamic timing \"%s\"." % kind)
    unit = TIMING_UNIT_SECONDS[kind]
    first = float(timing_number(timing, "start_time"))
    last = float(timing_number(timing, "end_time"))
    offset = float(timing_number(timing, "static_simulation_offset"))
    if last <= first:
        raise RuntimeError("The dynamic timing ends (%g) before or when it starts (%g): "
                           "set an end time after the start time." % (last, first))
    if offset < 0.0:
        raise RuntimeError("The dynamic timing's static simulation offset (%g) is negative." % offset)
    return {"start": first * unit, "end": last * unit, "count": max(1, int(round(last - first))),
            "static": (first - offset) * unit}


def series_sub_steps(length, precision):
    """The number of equal sub-steps of one driver call over `length` s; the
    driver's "dynamic_time_step" is the whole call, which its step simulator
    splits into "dynamic_sub_steps" implicit sub-steps."""
    longest = SERIES_MAX_SUB_STEP.get(precision, SERIES_MAX_SUB_STEP["medium"])
    # Rounding up, but not for the last bits of a length that is a whole
    # number of sub-steps.
    count = max(1, int(-(-(length * (1.0 - 1e-12)) // longest)))
    return count


def year_time(seconds):
    """The driver's "time": seconds of the year, as the boundary solver reads it."""
    return seconds % YEAR_SECONDS


def main_internal_boundaries(found, outputs):
    """The used boundaries of the main internal environment: those with a
    record in the run's boundary analysis."""
    records = boundary_results(outputs).get("tf_analysis", [])
    ids = found["list"][found["internal"]]["ids"]
    return [i for i in ids if 0 <= i < len(records) and isinstance(records[i], dict)]


def step_flows(outputs, environment_list):
    """The heat flow from each environment into the section in one step (W/m)."""
    records = boundary_results(outputs).get("tf_analysis", [])
    flows = []
    for environment in environment_list:
        total = 0.0
        for boundary_id in environment["ids"]:
            if 0 <= boundary_id < len(records) and isinstance(records[boundary_id], dict):
                total += float(records[boundary_id].get("Q", 0.0))
        flows.append(total)
    return flows


def run_one_series(state, period, variant, tag, run_kind):
    """One series: a static run at the start time minus the offset, whose
    outputs become the series' simulation map, then one dynamic call per time
    step, each continuing from the state the previous one left. Calls before
    the start time warm the model up and are not kept; each kept call adds a
    step map with only its result and analysis (the mesh is the series')."""
    precision = str(state.transient.get("precision", "medium"))
    run_configurations = configurations(state, run_kind)
    start, count = period["start"], period["count"]
    step = (period["end"] - start) / count
    before_start = period["static"] < start - 1e-9 * step
    series, descriptors = simulate(state, variant, run_configurations, extra={
        "static_for_dynamic": True,
        "time": year_time(period["static"]),
        "offset_simulation": before_start,
    })
    found = environments(state, series)
    watched = main_internal_boundaries(found, series) if variant == "mold" else []
    data = {"start": start, "end": period["end"], "count": count, "step": step,
            "environments": [environment["name"] for environment in found["list"]],
            "flows": [], "mold_lengths": {str(i): [] for i in watched}}

    steps = []
    previous = period["static"]
    # The first call lands on the series' grid of step times; the calls of the
    # offset that end before the start time only warm the model up.
    first = min(0, int(((period["static"] - start) / step + 1e-6) // 1) + 1)
    for k in range(first, count):
        time = start + k * step
        length = time - previous if time - previous > 1e-9 * step else step
        sub_steps = series_sub_steps(length, precision)
        warming = k < 0
        try:
            outputs, _ = Simulator.simulate(state.section, 0, 0, list(run_configurations),
                                            state.conditions, run_input(variant, {
                                                "dynamic": True,
                                                "new_boundary_conditions": False,
                                                "time": year_time(time),
                                                "dynamic_time_step": length,
                                                "dynamic_sub_steps": sub_steps,
                                                "offset_simulation": warming,
                                                "discard_results": warming,
                                            }))
        except RuntimeError as error:
            raise RuntimeError("The dynamic %s series of section %d failed at %g s: %s"
                               % (variant, state.section, time, error)) from error
        previous = time
        if warming:
            continue
        steps.append({"simulation_result": outputs["simulation_result"],
                      "simulation_analysis": outputs["simulation_analysis"]})
        data["flows"].append(step_flows(outputs, found["list"]))
        if watched:
            records = boundary_results(outputs).get("tf_analysis", [])
            for boundary_id in watched:
                data["mold_lengths"][str(boundary_id)].append(
                    float(records[boundary_id].get("mold_length", 0.0)))

    series["dynamic_steps"] = steps
    series["dynamic_start_time"] = float(start)
    series["dynamic_end_time"] = float(period["end"])
    data["key"] = add_simulation(state, series, descriptors, tag)
    state.script_data.setdefault("series", []).append(data)


def run_series(state):
    """The transient series of an active dynamic timing, each asked for by
    its Dynamic-tab option: flows, surface condensation, mould. A condensation
    or mould series the project's conditions cannot prepare is left out."""
    period = series_period(state.timing)
    state.script_data["series_options"] = dict(state.transient)
    for option, default, variant, tag, run_kind in SERIES_KINDS:
        if flag(state.transient, option, default):
            try:
                run_one_series(state, period, variant, tag, run_kind)
            except Veltrin.AnalysisUnavailable as unavailable:
                if variant == "flows":
                    raise
                leave_out(state, variant, unavailable)


# ---- periodic characteristics ----

import math

# The daily cycle of EN ISO 13786, which the periodic results' display assumes.
LAG_PERIOD = 86400.0
# "lag_precision": the time step of the sinusoidal runs (a divisor of the period; one implicit
# step per driver call, so that the air temperature follows the cosine at every step) and the
# relative change of the daily harmonics from one period to the next below which the periodic
# regime counts as reached.
LAG_PRECISION = {
    "low": (3600.0, 1e-2),
    "medium": (900.0, 2e-3),
    "high": (300.0, 5e-4),
    "very_high": (120.0, 2e-4),
}
# A run that has not settled after this many days fails rather than report an unsettled answer.
LAG_MAX_PERIODS = 60


def lag_harmonic(values, steps):
    """Complex amplitude X of the daily harmonic of one period of samples (steps + 1 values, both
    ends included): x(t) ~ mean + Re(X e^(iwt)). The straight line through the two ends is taken
    off first, so that what is left of the start-up drift does not leak into the harmonic."""
    drift = (values[steps] - values[0]) / steps
    angle = 2.0 * math.pi / steps
    total = 0j
    for k in range(steps):
        total += (values[k] - drift * k) * complex(math.cos(angle * k), -math.sin(angle * k))
    return total * (2.0 / steps)


def lag_side(outputs, ids):
    """(mean surface temperature by length, heat flow from the environment into the section in
    W/m) of the boundaries `ids` of one side."""
    records = boundary_results(outputs).get("tf_analysis", [])
    length = weighted = flow = 0.0
    for boundary_id in ids:
        if 0 <= boundary_id < len(records) and isinstance(records[boundary_id], dict):
            record = records[boundary_id]
            length += float(record.get("length", 0.0))
            weighted += float(record.get("av_t", 0.0)) * float(record.get("length", 0.0))
            flow += float(record.get("Q", 0.0))
    return (weighted / length if length > 0.0 else 0.0), flow


def lag_settled(harmonics, previous, tolerance):
    """Whether the harmonics (t1, t2, q1, q2) of two consecutive periods agree: each within
    `tolerance` of itself, or of a ten-thousandth of the larger of its kind when it is smaller
    than that (a far side that the wave hardly reaches would otherwise wait on solver noise)."""
    for first, second in ((0, 1), (2, 3)):
        scale = 1e-4 * max(abs(harmonics[first]), abs(harmonics[second]))
        for k in (first, second):
            if abs(harmonics[k] - previous[k]) > tolerance * max(abs(harmonics[k]), scale):
                return False
    return True


def lag_environments(state):
    """The environments of the section, from the steady runs when they found them, else from a
    flows run of its own (a transient series keeps no steady run)."""
    data = state.script_data.get("l_factors")
    if isinstance(data, dict) and "environments" in data:
        return {"list": data["environments"], "internal": data["internal"], "external": data["external"]}
    outputs, _ = simulate(state, "flows", configurations(state, "flows"))
    return environments(state, outputs)


def lag_series(state, found, sides, excited, time_step, tolerance, keep_steps):
    """One sinusoidal run: the environment of side `excited` (0 or 1) at 1 + cos(wt) °C, the other
    side and every other environment at 0 °C, starting from the steady state of these means (a
    cosine from the mean excites the slow modes of a wall least), period after period until the
    daily harmonics of both sides' surface temperatures and heat flows settle. Returns the series
    map (the static start's outputs with the last period's steps when `keep_steps`) and what the
    results need: the last period's samples, their harmonics, the width and the steady flow."""
    count = len(found["list"])
    steps = int(round(LAG_PERIOD / time_step))
    omega = 2.0 * math.pi / LAG_PERIOD
    run_configurations = configurations(state, "flows")
    ids = [found["list"][sides[0]]["ids"], found["list"][sides[1]]["ids"]]

    def conditions_at(excitation):
        temperatures = [0.0] * count
        temperatures[sides[excited]] = excitation
        return fixed_conditions(state, found["list"], temperatures, "flows")

    static, _ = simulate(state, "flows", run_configurations, conditions_at(1.0),
                         {"static_for_dynamic": True})
    width = float(static.get("width", 0.0))
    if width <= 0.0:
        raise RuntimeError("The thermal lag run has no width for its values per unit area: set a "
                           "default width in the Steady tab or draw the section's materials.")
    # The static start holds the excited side 1 K above all other environments: the flow that
    # reaches the other side is the steady coupling of the couple (EN ISO 10211), the U of the
    # decrement factor.
    steady_flow = -lag_side(static, ids[1 - excited])[1]

    names = ("t1", "t2", "q1", "q2", "air2")
    first = lag_side(static, ids[0]), lag_side(static, ids[1])
    history = {"t1": [first[0][0]], "t2": [first[1][0]], "q1": [first[0][1]], "q2": [-first[1][1]],
               "air2": [1.0 if excited == 1 else 0.0]}
    steps_kept = []
    previous = None
    for period in range(LAG_MAX_PERIODS):
        steps_kept = []
        for k in range(1, steps + 1):
            time = (period * steps + k) * time_step
            excitation = 1.0 + math.cos(omega * time)
            outputs, _ = simulate(state, "flows", run_configurations, conditions_at(excitation),
                                  {"dynamic": True, "time": time, "dynamic_time_step": time_step,
                                   "dynamic_sub_steps": 1})
            side_1, side_2 = lag_side(outputs, ids[0]), lag_side(outputs, ids[1])
            history["t1"].append(side_1[0])
            history["t2"].append(side_2[0])
            history["q1"].append(side_1[1])
            # Side 2's flow counted onwards, from the section into its environment.
            history["q2"].append(-side_2[1])
            history["air2"].append(excitation if excited == 1 else 0.0)
            if keep_steps:
                steps_kept.append({key: outputs[key] for key in ("simulation_result", "simulation_analysis")
                                   if key in outputs})
        last = {name: values[-(steps + 1):] for name, values in history.items()}
        harmonics = [lag_harmonic(last[name], steps) for name in ("t1", "t2", "q1", "q2")]
        if previous is not None and lag_settled(harmonics, previous, tolerance):
            break
        previous = harmonics
        # Only the period being compared is needed any more.
        history = {name: values[-1:] for name, values in history.items()}
    else:
        raise RuntimeError("The thermal lag run did not reach a periodic regime within %d days: "
                           "choose a lower thermal lag precision." % LAG_MAX_PERIODS)

    end = (period + 1) * LAG_PERIOD
    series = dict(static)
    series["dynamic_steps"] = steps_kept
    series["dynamic_start_time"] = end - LAG_PERIOD
    series["dynamic_end_time"] = end
    values = {name: last[name] for name in names}
    values.update({"width": width, "steady_flow": steady_flow})
    # Complex numbers do not cross to the results script: (real, imaginary) pairs.
    for name, harmonic in zip(("t1_h", "t2_h", "q1_h", "q2_h"), harmonics):
        values[name] = [harmonic.real, harmonic.imag]
    return series, values


def run_lag(state):
    """The periodic thermal characteristics of EN ISO 13786: one sinusoidal run excites the main
    internal environment, one the main external environment (sides 1 and 2, swapped by
    "lag_invert_main_in_ex"); the results script derives the characteristics from them."""
    if not flag(state.transient, "compute_lag", False):
        return
    precision = str(state.transient.get("lag_precision", "medium"))
    time_step, tolerance = LAG_PRECISION.get(precision, LAG_PRECISION["medium"])
    found = lag_environments(state)
    sides = [found["internal"], found["external"]]
    if flag(state.transient, "lag_invert_main_in_ex", False):
        sides.reverse()
    keep = not flag(state.transient, "discard_lag_simulation", True)
    runs = []
    values = []
    for excited in (0, 1):
        series, run_values = lag_series(state, found, sides, excited, time_step, tolerance, keep)
        runs.append(series)
        values.append(run_values)
    state.script_data["lag"] = {
        "period": LAG_PERIOD,
        "time_step": time_step,
        "side_names": [found["list"][side]["name"] for side in sides],
        "runs": values,
        "series": runs if keep else [],
    }


# ---- main ----

def main():
    global Output, OutputDescriptors
    state = ScriptState()
    # The ψ section-element groups, by their number in the runs' "elements_N".
    state.script_data["psi_groups"] = [position + 1 for position, group in enumerate(state.groups)
                                       if group_kind(group) == SECTION_ELEMENTS_GROUP]
    if state.timing is not None:
        run_series(state)
    else:
        flows_outputs = run_flows(state)
        run_l_factors(state, flows_outputs)
        run_condensation(state)
        run_g_factors(state)
        run_insulation_panel(state)
    run_lag(state)
    state.output["script_data"] = state.script_data
    Output = state.output
    OutputDescriptors = state.descriptors


main()
