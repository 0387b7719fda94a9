'use strict';
// JSON answers of any size. A small one goes out in one piece with its length, as always; a large
// one is serialised a slice at a time and written as it is made, waiting while the client's socket
// is full, so that a list of 100,000 rows neither holds the whole text in memory nor keeps the
// event loop from answering other requests meanwhile. Either way the bytes are exactly
// JSON.stringify's.

// Text made before the loop gets a turn; also the size up to which an answer goes out whole.
const SLICE_CHARS = 64 * 1024;

// A list whose items' JSON texts are made only as they are written, by an iterator.
class LazyList {
  constructor(texts) {
    this.texts = texts;
  }
}

const isScalar = (v) => v === null || typeof v !== 'object' || typeof v.toJSON === 'function';

// A container whose members are all scalars is written by JSON.stringify in one call; only the
// containers above the rows are walked, so a list answer costs one call per row.
function flat(v) {
  if (Array.isArray(v)) {
    for (const x of v) if (!isScalar(x)) return false;
    return true;
  }
  for (const k of Object.keys(v)) if (!isScalar(v[k])) return false;
  return true;
}

// The pieces of JSON.stringify(value), in order; a value JSON.stringify leaves out of an object
// is left out, and becomes null in a list, as there.
function* jsonPieces(value) {
  if (value instanceof LazyList) {
    let first = true;
    yield '[';
    for (const text of value.texts) {
      yield first ? text : `,${text}`;
      first = false;
    }
    yield ']';
  } else if (isScalar(value) || flat(value)) {
    yield JSON.stringify(value);
  } else if (Array.isArray(value)) {
    yield '[';
    for (let i = 0; i < value.length; i++) {
      if (i > 0) yield ',';
      const v = value[i];
      if (v === undefined || typeof v === 'function' || typeof v === 'symbol') yield 'null';
      else yield* jsonPieces(v);
    }
    yield ']';
  } else {
    let first = true;
    yield '{';
    for (const k of Object.keys(value)) {
      const v = value[k];
      if (v === undefined || typeof v === 'function' || typeof v === 'symbol') continue;
      yield first ? `${JSON.stringify(k)}:` : `,${JSON.stringify(k)}:`;
      first = false;
      yield* jsonPieces(v);
    }
    yield '}';
  }
}

// The next piece of text of at least SLICE_CHARS, or what is left; null at the end.
function nextSlice(pieces) {
  let text = '';
  for (;;) {
    const p = pieces.next();
    if (p.done) return text.length ? text : null;
    text += p.value;
    if (text.length >= SLICE_CHARS) return text;
  }
}

const nextTurn = () => new Promise((resolve) => setImmediate(resolve));

// Resolves once the socket takes more, or false when the connection has gone.
function drained(res) {
  return new Promise((resolve) => {
    const done = (ok) => {
      res.off('drain', onDrain);
      res.off('close', onClose);
      resolve(ok);
    };
    const onDrain = () => done(true);
    const onClose = () => done(false);
    res.on('drain', onDrain);
    res.on('close', onClose);
  });
}

async function writeJson(res, status, value, extraHeaders = {}) {
  const pieces = jsonPieces(value);
  const first = nextSlice(pieces);
  const rest = nextSlice(pieces);
  if (rest === null) {
    const data = Buffer.from(first);
    res.writeHead(status, {
      'Content-Type': 'application/json', 'Content-Length': data.length, 'Cache-Control': 'no-store', ...extraHeaders,
    });
    res.end(data);
    return;
  }
  // No length ahead: the answer goes out chunked.
  res.writeHead(status, { 'Content-Type': 'application/json', 'Cache-Control': 'no-store', ...extraHeaders });
  let closed = false;
  res.once('close', () => { closed = true; });
  const ahead = [rest];
  for (let text = first; text !== null; text = ahead.length ? ahead.pop() : nextSlice(pieces)) {
    if (closed || (!res.write(text) && !(await drained(res)))) return;
    await nextTurn();
  }
  if (!closed) res.end();
}

module.exports = { writeJson, jsonPieces, LazyList };
