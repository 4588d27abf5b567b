// perfil-batch: one calculation from an exchange directory, without a window.
int main() { return 0; }
