# Test simulation script of the headless runner: one steady "flows" run of
# section 0, whose outputs are stored as "simulation_1".
boundary_conditions = Simulator.getBoundaryConditions(0, 0, 0)
elements_groups = Simulator.getSpecialElementsInfo(0)
run_input = {"global_parameters": Input["global_parameters"], "boundary_variant": "flows"}
outputs, descriptors = Simulator.simulate(0, 0, 0, [0] * len(elements_groups), boundary_conditions, run_input)
Output = {"simulation_1": outputs}
OutputDescriptors = [{"bind": "simulation_1", "type": "parameter_map", "parameter_map": descriptors}]
