/* libbw-flock-fails: preloaded (LD_PRELOAD) into a program, makes every flock fail with ENOLCK,
 * as it does on a network folder whose server keeps no locks. */
#include <errno.h>

int flock(int fd, int operation) {
  (void)fd;
  (void)operation;
  errno = ENOLCK;
  return -1;
}
