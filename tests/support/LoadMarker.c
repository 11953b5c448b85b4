/* A library that tells when a program loads it: its constructor appends the path of the program
 * to the file that QUORVEL_LOAD_MARKER names. Tests hand it to the dynamic loader through
 * LD_PRELOAD to find out which programs a hostile environment reaches. It is built without the
 * sanitizers, so it loads into any program. */
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

__attribute__((constructor)) static void markLoaded(void)
{
    const char* marker = getenv("QUORVEL_LOAD_MARKER");
    if (!marker)
        return;
    char program[4096];
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    if (length <= 0)
        return;
    program[length] = '\n';
    const int fd = open(marker, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    if (write(fd, program, (size_t)length + 1) < 0) {
        /* nothing to be done */
    }
    close(fd);
}
