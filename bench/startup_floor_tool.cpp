// The start-up floor of the drawing-run benchmark: a program of the same build
// that starts and exits, and does nothing else.
int main() { return 0; }
