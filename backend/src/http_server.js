'use strict';
// The HTTP side: GraphQL, mail relay, web files, release folder and the control endpoint.
const fs = require('fs');
const path = require('path');
const http = require('http');
const { parse } = require('graphql');
const { handleGraphql, secretState } = require('./graphql_endpoint');
const { writeJson } = require('./answer');

const MAX_BODY = 64 * 1024 * 1024;
const MAX_LOG = 10000;
const SERVICES = ['graphql', 'relay', 'files', 'release'];
const CONTENT_TYPES = {
  '.json': 'application/json', '.jpg': 'image/jpeg', '.jpeg': 'image/jpeg', '.png': 'image/png',
  '.gif': 'image/gif', '.svg': 'image/svg+xml', '.txt': 'text/plain; charset=utf-8', '.html': 'text/html; charset=utf-8',
};

function send(res, status, body, contentType = 'application/json', extraHeaders = {}) {
  const data = Buffer.isBuffer(body) ? body : Buffer.from(typeof body === 'string' ? body : JSON.stringify(body));
  res.writeHead(status, {
    'Content-Type': contentType, 'Content-Length': data.length, 'Cache-Control': 'no-store', ...extraHeaders,
  });
  res.end(data);
}

function readBody(req) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    req.on('data', (c) => {
      size += c.length;
      if (size > MAX_BODY) {
        reject(new Error('body too large'));
        req.destroy();
        return;
      }
      chunks.push(c);
    });
    req.on('end', () => resolve(Buffer.concat(chunks)));
    req.on('error', reject);
  });
}

function pushLog(list, entry) {
  list.push(entry);
  if (list.length > MAX_LOG) list.splice(0, list.length - MAX_LOG);
}

// Request headers as logged: never the admin secret itself.
function loggedHeaders(req) {
  const out = {};
  for (const [k, v] of Object.entries(req.headers)) {
    if (k === 'x-hasura-admin-secret' || k === 'x-hasura-access-key') continue;
    out[k] = v;
  }
  return out;
}

// Resolves a URL path below a folder; null when it would leave it or names no file.
function fileBelow(root, urlPath) {
  let rel;
  try {
    rel = urlPath.split('/').map((s) => decodeURIComponent(s)).join('/');
  } catch (e) {
    return null;
  }
  if (rel.includes('\0')) return null;
  const full = path.join(root, path.posix.resolve('/', rel));
  if (full !== root && !full.startsWith(root + path.sep)) return null;
  try {
    const real = fs.realpathSync(full);
    const realRoot = fs.realpathSync(root);
    if (real !== realRoot && !real.startsWith(realRoot + path.sep)) return null;
    return fs.statSync(real).isFile() ? real : null;
  } catch (e) {
    return null;
  }
}

// The operation a GraphQL request names: its body's `operationName`, else the name of the
// document's single operation; null when neither tells.
function operationNameOf(body) {
  if (!body || typeof body !== 'object') return null;
  if (typeof body.operationName === 'string') return body.operationName;
  if (typeof body.query !== 'string') return null;
  let document;
  try {
    document = parse(body.query);
  } catch (e) {
    return null;
  }
  const operations = document.definitions.filter((d) => d.kind === 'OperationDefinition');
  return operations.length === 1 && operations[0].name ? operations[0].name.value : null;
}

// An answer that broke: a 500 when nothing of it went out yet, else its connection closes, so the
// client does not take a part for the whole.
function failAnswer(res, e) {
  if (!res.headersSent && !res.destroyed) send(res, 500, { error: e.message });
  else res.destroy();
}

function createHttpServer(app) {
  const sockets = new Set();
  const pending = new Set();
  // Requests a "hold" fault keeps until the next release: each entry goes on with its fault.
  const held = new Set();

  // A fault aimed at an operation by name is left, uncounted, by the requests of other operations:
  // a request takes the first armed fault that applies to it.
  const faults = Object.fromEntries(SERVICES.map((s) => [s, []]));
  const takeFault = (service, operation) => {
    const q = faults[service];
    const at = q.findIndex((f) => f.operationName === undefined || f.operationName === operation);
    if (at < 0) return null;
    const f = q[at];
    if (--f.remaining <= 0) q.splice(at, 1);
    return f.spec;
  };

  // Runs the request's fault if one is armed, else the normal handler.
  const withFault = (service, req, res, normal, operation = null) => {
    const spec = takeFault(service, operation);
    if (!spec) {
      normal();
      return false;
    }
    let closed = false;
    res.on('close', () => { closed = true; });
    const run = () => {
      if (closed) return;
      if (spec.drop) {
        req.socket.destroy();
        return;
      }
      if (spec.dropAnswer) {
        // Carried out, then its answer is lost on the way back: the connection closes unanswered.
        res.writeHead = () => res;
        res.write = () => true;
        res.end = () => { req.socket.destroy(); return res; };
        normal();
        return;
      }
      if (spec.status !== undefined || spec.body !== undefined) {
        const status = spec.status === undefined ? 200 : spec.status;
        const body = spec.body === undefined ? JSON.stringify({ error: `injected status ${status}` }) : spec.body;
        send(res, status, body, spec.contentType || 'application/json', spec.location ? { Location: spec.location } : {});
        return;
      }
      normal();
    };
    const afterDelay = () => {
      if (spec.delayMs > 0) {
        const timer = setTimeout(() => { pending.delete(timer); run(); }, spec.delayMs);
        pending.add(timer);
      } else {
        run();
      }
    };
    if (spec.hold) {
      const entry = { go: afterDelay, drop: () => req.socket.destroy() };
      held.add(entry);
      res.on('close', () => held.delete(entry));
    } else {
      afterDelay();
    }
    return true;
  };

  const control = {
    'POST /__dev/reset': (body) => { app.reset(body.seed); cancelPending(); return { ok: true }; },
    'POST /__dev/fixture': (body) => { app.store.load(body.tables || body, { replace: false }); return { ok: true }; },
    'GET /__dev/tables': () => app.store.dump(),
    'GET /__dev/graphql-requests': () => ({ requests: app.graphqlRequests }),
    'GET /__dev/mails': () => ({ mails: app.mails }),
    'GET /__dev/requests': () => ({ requests: app.otherRequests }),
    'GET /__dev/storage-log': () => ({ operations: app.storageLog }),
    'GET /__dev/info': () => app.info(),
    'POST /__dev/clear': () => { app.clearLogs(); return { ok: true }; },
    'POST /__dev/fault': (body) => {
      if (!SERVICES.includes(body.service)) throw new Error(`service must be one of ${SERVICES.join(', ')}`);
      const count = body.count === undefined ? 1 : body.count;
      if (!Number.isInteger(count) || count < 1) throw new Error('count must be a positive whole number');
      const spec = {};
      if (body.status !== undefined) {
        if (!Number.isInteger(body.status) || body.status < 100 || body.status > 599) throw new Error('status must be an HTTP status');
        spec.status = body.status;
      }
      if (body.body !== undefined) {
        if (typeof body.body !== 'string') throw new Error('body must be a text');
        spec.body = body.body;
      }
      if (body.contentType !== undefined) spec.contentType = String(body.contentType);
      if (body.location !== undefined) spec.location = String(body.location);
      if (body.delayMs !== undefined) {
        if (!Number.isInteger(body.delayMs) || body.delayMs < 0) throw new Error('delayMs must be a whole number of milliseconds');
        spec.delayMs = body.delayMs;
      }
      if (body.drop) spec.drop = true;
      if (body.dropAnswer) spec.dropAnswer = true;
      if (body.hold) spec.hold = true;
      const fault = { remaining: count, spec };
      if (body.operationName !== undefined) {
        if (body.service !== 'graphql') throw new Error('operationName aims at GraphQL requests only');
        if (typeof body.operationName !== 'string' || !body.operationName) throw new Error('operationName must be a name');
        fault.operationName = body.operationName;
      }
      faults[body.service].push(fault);
      return { ok: true };
    },
    'POST /__dev/faults/clear': () => { for (const s of SERVICES) faults[s].length = 0; return { ok: true }; },
    'GET /__dev/held': () => ({ held: held.size }),
    'POST /__dev/release': () => {
      const released = [...held];
      held.clear();
      for (const entry of released) entry.go();
      return { released: released.length };
    },
  };

  const cancelPending = () => {
    for (const t of pending) clearTimeout(t);
    pending.clear();
    // A held request is never answered after a reset: its connection closes, so no client waits
    // on it into the next test.
    const dropped = [...held];
    held.clear();
    for (const entry of dropped) entry.drop();
    for (const s of SERVICES) faults[s].length = 0;
  };
  app.onReset.push(cancelPending);

  const handleControl = async (req, res, url) => {
    const bodyBuf = await readBody(req);
    if (req.method === 'PUT' && url.pathname.startsWith('/__dev/release/')) {
      try {
        app.putReleaseFile(decodeURIComponent(url.pathname.slice('/__dev/release/'.length)), bodyBuf);
      } catch (e) {
        return send(res, 400, { error: e.message });
      }
      return send(res, 200, { ok: true });
    }
    const fn = control[`${req.method} ${url.pathname}`];
    if (!fn) return send(res, 404, { error: `no control route ${req.method} ${url.pathname}` });
    let body = {};
    if (bodyBuf.length) {
      try {
        body = JSON.parse(bodyBuf.toString('utf8'));
      } catch (e) {
        return send(res, 400, { error: `the body is not JSON: ${e.message}` });
      }
    }
    // Whole, with its length: the test fixtures read these answers as plain HTTP/1.1 bodies.
    try {
      return send(res, 200, fn(body || {}));
    } catch (e) {
      return send(res, 400, { error: e.message });
    }
  };

  const handleGraphqlRequest = async (req, res) => {
    const raw = await readBody(req);
    const text = raw.toString('utf8');
    let parsed = null;
    try { parsed = JSON.parse(text); } catch (e) { parsed = null; }
    const entry = {
      method: req.method,
      headers: loggedHeaders(req),
      headerNames: req.rawHeaders.filter((_, i) => i % 2 === 0),
      adminSecret: secretState(req.headers, app.adminSecret),
      raw: text,
      body: parsed,
      query: parsed && typeof parsed.query === 'string' ? parsed.query : null,
      variables: parsed && typeof parsed === 'object' ? (parsed.variables === undefined ? null : parsed.variables) : null,
      fault: false,
    };
    pushLog(app.graphqlRequests, entry);
    const normal = () => {
      if (req.method !== 'POST') return send(res, 405, { error: 'use POST' });
      const [status, json] = handleGraphql(app.schema, app.store, app.adminSecret, req.headers, text);
      writeJson(res, status, json).catch((e) => failAnswer(res, e));
    };
    const operation = faults.graphql.some((f) => f.operationName !== undefined) ? operationNameOf(parsed) : null;
    if (withFault('graphql', req, res, normal, operation)) entry.fault = true;
  };

  const handleRelay = async (req, res) => {
    const raw = await readBody(req).then((b) => b.toString('utf8'));
    const contentType = req.headers['content-type'] || '';
    const normal = () => {
      if (req.method !== 'POST') return send(res, 405, { error: 'use POST' });
      if (!contentType.toLowerCase().startsWith('application/x-www-form-urlencoded')) {
        return send(res, 415, { error: 'expected application/x-www-form-urlencoded' });
      }
      const fields = [...new URLSearchParams(raw)];
      pushLog(app.mails, { path: req.url, contentType, raw, fields, form: Object.fromEntries(fields) });
      send(res, 200, { status: 'sent' });
    };
    pushLog(app.otherRequests, { service: 'relay', method: req.method, path: req.url, headers: req.headers });
    withFault('relay', req, res, normal);
  };

  const handleStatic = (service, root, prefix) => async (req, res, url) => {
    await readBody(req);
    pushLog(app.otherRequests, { service, method: req.method, path: req.url, headers: req.headers });
    withFault(service, req, res, () => {
      if (req.method !== 'GET' && req.method !== 'HEAD') return send(res, 405, { error: 'read only' });
      const file = fileBelow(root(), url.pathname.slice(prefix.length));
      if (!file) return send(res, 404, { error: 'not found' });
      const data = fs.readFileSync(file);
      const type = CONTENT_TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream';
      res.writeHead(200, { 'Content-Type': type, 'Content-Length': data.length, 'Cache-Control': 'no-store' });
      res.end(req.method === 'HEAD' ? undefined : data);
    });
  };
  const files = handleStatic('files', () => app.storageRoot, '/files/');
  const release = handleStatic('release', () => app.releaseDir, '/release/');

  const server = http.createServer(async (req, res) => {
    let url;
    try {
      url = new URL(req.url, 'http://127.0.0.1');
    } catch (e) {
      return send(res, 400, { error: 'bad address' });
    }
    const p = url.pathname;
    try {
      if (p === '/v1/graphql') return await handleGraphqlRequest(req, res);
      if (p === '/relay/send' || p === '/relay/send/') return await handleRelay(req, res);
      if (p.startsWith('/files/')) return await files(req, res, url);
      if (p.startsWith('/release/')) return await release(req, res, url);
      if (p.startsWith('/__dev/')) return await handleControl(req, res, url);
      if (p === '/healthz') return send(res, 200, 'OK', 'text/plain');
      await readBody(req);
      return send(res, 404, { error: 'not found' });
    } catch (e) {
      failAnswer(res, e);
    }
  });
  server.on('connection', (s) => {
    sockets.add(s);
    s.on('close', () => sockets.delete(s));
  });
  server.closeAll = () => {
    cancelPending();
    server.close();
    for (const s of sockets) s.destroy();
  };
  return server;
}

module.exports = { createHttpServer };
