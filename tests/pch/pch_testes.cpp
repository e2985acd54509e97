// The translation unit that carries the tests' precompiled Qt headers.
int main() { return 0; }
