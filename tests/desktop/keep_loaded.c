/* Preloaded into the game under the leak checker only: graphics drivers that
 * are unloaded at exit (Mesa's, through SDL and X11) leave their own state
 * behind in memory the checker can then no longer tie to a library, and would
 * report as the game's leaks. Kept loaded, that state stays reachable and the
 * check sees only what the game itself loses. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
