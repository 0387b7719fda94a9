'use strict';
// An error in the server's own wording: a message, an error code and a JSON path.
class HasuraError extends Error {
  constructor(message, code, path = '$') {
    super(message);
    this.code = code;
    this.path = path;
  }

  toJSON() {
    return { extensions: { path: this.path, code: this.code }, message: this.message };
  }
}

module.exports = { HasuraError };

// A reason the backend does not start, said in full on its own: no stack trace follows it.
class StartError extends Error {}

module.exports.StartError = StartError;
