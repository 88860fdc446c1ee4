// The two file calls of the program that must wait for the browser's storage, linked into
// zantiro.js in place of the run-time's own (which answer at once):
//   fsync    waits until the file's bytes (or, for the folder, every change so far) are kept in the
//            browser's storage, and fails with EIO when they could not be, so that the game's own
//            failure of a save, a ranking or a hall of fame is what the player sees;
//   fcntl    a record lock on a lock file of the game's folder is a lock among every tab of the
//            site, held until the lock file is closed, and the file it guards is read again from
//            the storage once it is got (another tab may have just written it).
// The waits sleep through Asyncify as the game's own sleeps do. A call made while the game is
// already asleep (the page leaving, a base added from the page) cannot sleep: it is answered at
// once, and what it asked for is done as far as it can be without waiting. (While the game's
// stack is being taken up again after a wait, the call is made once more and must go through
// Asyncify again, which then gives the wait's answer.)
mergeInto(LibraryManager.library, {
  $ztAsleep__deps: ["$Asyncify"],
  $ztAsleep: function () {
    return Asyncify.state === Asyncify.State.Normal && !!Asyncify.currData;
  },

  fd_sync__deps: ["$SYSCALLS", "$Asyncify", "$ztAsleep"],
  fd_sync__sig: "ii",
  fd_sync: function (fd) {
    var stream;
    try {
      stream = SYSCALLS.getStreamFromFD(fd);
    } catch (e) {
      return e.errno || {{{ cDefine('EBADF') }}};
    }
    var folder = Module["ztFolder"];
    if (!folder || !folder.owns(stream)) return 0;
    if (ztAsleep()) {
      folder.syncLater(stream);
      return 0;
    }
    return Asyncify.handleSleep(function (wakeUp) {
      folder.sync(stream).then(function (ok) {
        wakeUp(ok ? 0 : {{{ cDefine('EIO') }}});
      });
    });
  },

  __syscall_fcntl64__deps: ["$SYSCALLS", "$FS", "$Asyncify", "$setErrNo", "$ztAsleep"],
  __syscall_fcntl64__sig: "iiip",
  __syscall_fcntl64: function (fd, cmd, varargs) {
    SYSCALLS.varargs = varargs;
    try {
      var stream = SYSCALLS.getStreamFromFD(fd);
      switch (cmd) {
        case {{{ cDefine('F_DUPFD') }}}: {
          var arg = SYSCALLS.get();
          if (arg < 0) return -{{{ cDefine('EINVAL') }}};
          return FS.open(stream.path, stream.flags, 0, arg).fd;
        }
        case {{{ cDefine('F_GETFD') }}}:
        case {{{ cDefine('F_SETFD') }}}:
          return 0;
        case {{{ cDefine('F_GETFL') }}}:
          return stream.flags;
        case {{{ cDefine('F_SETFL') }}}: {
          stream.flags |= SYSCALLS.get();
          return 0;
        }
        case {{{ cDefine('F_GETLK') }}}: {
          var lock = SYSCALLS.get();
          {{{ makeSetValue('lock', C_STRUCTS.flock.l_type, cDefine('F_UNLCK'), 'i16') }}};
          return 0;
        }
        case {{{ cDefine('F_SETLK') }}}:
        case {{{ cDefine('F_SETLKW') }}}: {
          var folder = Module["ztFolder"];
          if (!folder || !folder.isLockFile(stream) || ztAsleep()) return 0;
          return Asyncify.handleSleep(function (wakeUp) {
            folder.lock(stream).then(function (held) {
              wakeUp(held ? 0 : -{{{ cDefine('EAGAIN') }}});
            });
          });
        }
        case {{{ cDefine('F_GETOWN') }}}:
          setErrNo({{{ cDefine('EINVAL') }}});
          return -1;
        default:
          return -{{{ cDefine('EINVAL') }}};
      }
    } catch (e) {
      if (typeof FS == "undefined" || !(e instanceof FS.ErrnoError)) throw e;
      return -e.errno;
    }
  },
});
