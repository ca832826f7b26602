// The editor library grows here.
