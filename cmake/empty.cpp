// Placeholder unit for a subsystem library that has no units yet.
