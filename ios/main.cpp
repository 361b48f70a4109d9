// TEMPORARY process entry so the tree configures; the launch (AppController,
// AppDelegate, first script) replaces it.
int main() { return 0; }
