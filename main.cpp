// Placeholder entry point until the application shell lands; replaced by the window and the
// headless runner.
int main() { return 0; }
