// A small real Windows program for the tests that start Windows programs: they check how it
// is started, so it does nothing itself.
int main() {
    return 0;
}
