/* The floor for a whole-process inspection: a C program that opens the file, reads its first 4 KiB and
 * exits. Whatever kodra-inspect costs beyond this is its own start-up and reading:
 *   kodra_floor_read FILE */
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

int main(int argc, char** argv) {
    char buffer[4096];
    ssize_t got;
    int fd;
    if (argc < 2) {
        fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    fd = open(argv[1], O_RDONLY);
    if (fd < 0) return 1;
    got = read(fd, buffer, sizeof buffer);
    close(fd);
    return got > 0 ? 0 : 1;
}
