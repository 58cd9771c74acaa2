// Linked in front of the WebAssembly programs that run under node: they see node's environment
// (HOME, XDG_DATA_HOME and the rest) where Emscripten would give them a made-up one, so they find
// the same folders as the native programs and a scratch HOME given to a test is kept to.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (typeof process === 'object' && process.env) {
    for (var name in process.env) ENV[name] = process.env[name];
  }
});
