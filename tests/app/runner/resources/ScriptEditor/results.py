# Test results script of the headless runner: passes the simulation's outputs on.
Output = Input
OutputDescriptors = InputDescriptors
