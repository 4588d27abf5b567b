// A library that carries nothing but a version resource of its own, so that
// reading a version back is tested with four different numbers.
int PerfilVersionProbe() { return 0; }
