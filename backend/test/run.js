'use strict';
// The backend's own checks: starts it on free ports and checks the server dialect Velmora
// relies on, the SFTP storage, the mail relay, the release folder and the control endpoint.
// Prints "N passed, N failed"; exit code 0 only when all passed.
const { spawn } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { Client } = require('ssh2');
const { decrypt } = require('../src/cipher');

const MAIN = path.join(__dirname, '..', 'src', 'main.js');
const SECRET = crypto.randomBytes(16).toString('hex');
const SFTP_USER = 'velmora-test';
const SFTP_PASSWORD = crypto.randomBytes(12).toString('hex');
const CIPHER_KEY = 'velmoratestcipherkey0123456789ab';

let passed = 0;
let failed = 0;
const results = [];

function assert(cond, message) {
  if (!cond) throw new Error(message);
}
function equal(actual, expected, what) {
  const a = JSON.stringify(actual);
  const e = JSON.stringify(expected);
  if (a !== e) throw new Error(`${what}: expected ${e}, got ${a}`);
}

// The secrets travel in the environment: a process's arguments are visible to every local user.
const SECRET_ENV = {
  VELMORA_BACKEND_ADMIN_SECRET: SECRET, VELMORA_BACKEND_SFTP_PASSWORD: SFTP_PASSWORD,
  VELMORA_BACKEND_CIPHER_KEY: CIPHER_KEY,
};

function startBackend(dataDir, extra = [], env = SECRET_ENV) {
  const child = spawn(process.execPath, [MAIN, '--data', dataDir, '--http-port', '0', '--sftp-port', '0',
    '--sftp-user', SFTP_USER, ...extra], { stdio: ['pipe', 'pipe', 'inherit'], env: { ...process.env, ...env } });
  return new Promise((resolve, reject) => {
    let buf = '';
    const timer = setTimeout(() => reject(new Error('no ready line within 30 s')), 30000);
    child.stdout.on('data', (d) => {
      buf += d;
      const nl = buf.indexOf('\n');
      if (nl >= 0) {
        clearTimeout(timer);
        try {
          resolve({ child, ready: JSON.parse(buf.slice(0, nl)), line: buf.slice(0, nl) });
        } catch (e) {
          reject(e);
        }
      }
    });
    child.on('exit', (code) => reject(new Error(`backend exited with ${code} before it was ready`)));
  });
}

// Starts a backend and keeps what it says on stderr: resolves with { child, ready, stderr() } once
// it is ready, or with { code, stderr() } when it ends before.
function startOrEnd(dataDir, extra) {
  const child = spawn(process.execPath, [MAIN, '--data', dataDir, '--http-port', '0', '--sftp-port', '0',
    '--sftp-user', SFTP_USER, ...extra], { stdio: ['pipe', 'pipe', 'pipe'], env: { ...process.env, ...SECRET_ENV } });
  let err = '';
  child.stderr.on('data', (d) => { err += d; });
  const stderr = () => err;
  return new Promise((resolve) => {
    let buf = '';
    child.stdout.on('data', (d) => {
      buf += d;
      if (buf.includes('\n')) resolve({ child, ready: JSON.parse(buf.slice(0, buf.indexOf('\n'))), stderr });
    });
    child.on('exit', (code) => resolve({ code, stderr }));
  });
}

// A connection of its own each time: one kept open between requests may be closed by the backend,
// idle, at the very moment the next request goes out on it.
function request(port, method, urlPath, { body, headers = {} } = {}) {
  return new Promise((resolve, reject) => {
    const data = body === undefined ? null : Buffer.isBuffer(body) ? body : Buffer.from(body);
    const req = http.request({ host: '127.0.0.1', port, method, path: urlPath, agent: false,
      headers: { ...headers, ...(data ? { 'Content-Length': data.length } : {}) } }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    if (data) req.write(data);
    req.end();
  });
}

async function json(port, method, urlPath, body) {
  const r = await request(port, method, urlPath, { body: body === undefined ? undefined : JSON.stringify(body),
    headers: { 'Content-Type': 'application/json' } });
  return { status: r.status, json: JSON.parse(r.body.toString('utf8')) };
}

async function gql(port, query, variables, secret = SECRET) {
  const headers = { 'Content-Type': 'application/json' };
  if (secret !== null) headers['x-hasura-admin-secret'] = secret;
  const r = await request(port, 'POST', '/v1/graphql', { body: JSON.stringify({ query, variables, headers: null }), headers });
  equal(r.status, 200, 'HTTP status');
  return JSON.parse(r.body.toString('utf8'));
}

function sftpSession(port, { password = SFTP_PASSWORD, hostKey } = {}) {
  return new Promise((resolve, reject) => {
    const conn = new Client();
    conn.on('ready', () => conn.sftp((err, sftp) => (err ? reject(err) : resolve({ conn, sftp }))));
    conn.on('error', reject);
    conn.connect({
      host: '127.0.0.1', port, username: SFTP_USER, password, readyTimeout: 10000,
      hostVerifier: (key) => !hostKey || key.toString('base64') === hostKey.split(' ')[1],
    });
  });
}
const call = (fn) => new Promise((resolve, reject) => fn((err, v) => (err ? reject(err) : resolve(v))));

// Resolves once `cond` holds, looked at every few ms; rejects naming `what` after `ms`.
function waitFor(cond, ms, what) {
  const until = Date.now() + ms;
  return new Promise((resolve, reject) => {
    const look = () => {
      if (cond()) resolve();
      else if (Date.now() > until) reject(new Error(`${what}: not within ${ms} ms`));
      else setTimeout(look, 10);
    };
    look();
  });
}

async function main() {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-backend-test-'));
  const { child, ready } = await startBackend(path.join(dataDir, 'data'), ['--seed', 'empty']);
  const port = ready.httpPort;
  const reset = (seed = 'empty') => json(port, 'POST', '/__dev/reset', { seed });
  const fixture = (tables) => json(port, 'POST', '/__dev/fixture', { tables });
  const rows = async (table) => (await json(port, 'GET', '/__dev/tables')).json[table];
  const authRow = (uuid, email) => ({ uuid, company_uuid: 'company_1', email, password: 'p', type: 'user' });

  const test = async (name, fn, { resetFirst = true } = {}) => {
    try {
      if (resetFirst) await reset();
      await fn();
      passed++;
      results.push(`ok   ${name}`);
    } catch (e) {
      failed++;
      results.push(`FAIL ${name}: ${e && e.message ? e.message : e}`);
    }
  };

  await test('ready line', async () => {
    assert(Number.isInteger(ready.httpPort) && ready.httpPort > 0, 'httpPort');
    assert(Number.isInteger(ready.sftpPort) && ready.sftpPort > 0, 'sftpPort');
    assert(/^ssh-ed25519 AAAA[A-Za-z0-9+/=]+$/.test(ready.hostKey), `hostKey ${ready.hostKey}`);
    const blob = Buffer.from(ready.hostKey.split(' ')[1], 'base64');
    equal(ready.hostKeySha256, `SHA256:${crypto.createHash('sha256').update(blob).digest('base64').replace(/=+$/, '')}`, 'fingerprint');
  });

  await test('a host key cut short is made anew', async () => {
    const { loadHostKey } = require('../src/sftp');
    const dir = fs.mkdtempSync(path.join(dataDir, 'hostkey-'));
    const first = loadHostKey(dir);
    equal(loadHostKey(dir).fingerprint, first.fingerprint, 'kept across starts');
    fs.writeFileSync(path.join(dir, 'ssh_host_ed25519_key'), '-----BEGIN OPENSSH PRIVATE KEY-----\nb3Blb');
    const again = loadHostKey(dir);
    assert(again.fingerprint !== first.fingerprint, 'a new key');
    equal(fs.readFileSync(path.join(dir, 'ssh_host_ed25519_key.pub'), 'utf8').trim(), again.publicLine, 'its public line');
  }, { resetFirst: false });

  await test('secrets come from the environment only', async () => {
    const exitOf = (args, env) => new Promise((resolve) => {
      const c = spawn(process.execPath, [MAIN, '--data', path.join(dataDir, 'refused'), '--sftp-user', SFTP_USER, ...args],
        { stdio: ['ignore', 'ignore', 'pipe'], env: { ...process.env, ...env } });
      let err = '';
      c.stderr.on('data', (d) => { err += d; });
      c.on('exit', (code) => resolve({ code, err }));
    });
    const onLine = await exitOf(['--admin-secret', SECRET], SECRET_ENV);
    equal(onLine.code, 2, 'a secret on the command line is refused');
    assert(onLine.err.includes('VELMORA_BACKEND_ADMIN_SECRET'), onLine.err);
    assert(!onLine.err.includes(SECRET), 'the refusal does not repeat the secret');
    const missing = await exitOf([], { ...SECRET_ENV, VELMORA_BACKEND_SFTP_PASSWORD: '' });
    equal(missing.code, 2, 'a missing secret is refused');
    assert(missing.err.includes('missing VELMORA_BACKEND_SFTP_PASSWORD'), missing.err);
  }, { resetFirst: false });

  await test('access denied: wrong and missing secret', async () => {
    equal(await gql(port, 'query { auth { uuid } }', {}, 'wrong'),
      { errors: [{ extensions: { path: '$', code: 'access-denied' }, message: 'invalid x-hasura-admin-secret/x-hasura-access-key' }] }, 'wrong secret');
    equal(await gql(port, 'query { auth { uuid } }', {}, null),
      { errors: [{ extensions: { path: '$', code: 'access-denied' }, message: 'x-hasura-admin-secret/x-hasura-access-key required, but not found' }] }, 'missing secret');
    const logged = (await json(port, 'GET', '/__dev/graphql-requests')).json.requests;
    equal(logged.map((r) => r.adminSecret), ['wrong', 'missing'], 'logged secret states');
  });

  await test('the admin secret is never echoed by the request log', async () => {
    await gql(port, 'query { auth { uuid } }', {});
    const text = (await request(port, 'GET', '/__dev/graphql-requests')).body.toString('utf8');
    assert(!text.includes(SECRET), 'secret in the request log');
    const logged = JSON.parse(text).requests[0];
    equal(logged.adminSecret, 'matched', 'state');
    equal(Object.keys(logged.body), ['query', 'variables', 'headers'], 'body members in order');
  });

  await test('unique clash: 85-character message, constraint-violation', async () => {
    await fixture({ auth: [authRow('auth_1', 'a@velmora.test')] });
    const r = await gql(port, `mutation addAuth($company_uuid: String!, $email: String!, $password: String!, $type: String!, $uuid: String!) {
      insert_auth(objects: {company_uuid: $company_uuid, email: $email, password: $password, type: $type, uuid: $uuid}) { returning { uuid } } }`,
    { company_uuid: 'company_1', email: 'a@velmora.test', password: 'x', type: 'user', uuid: 'auth_2' });
    const e = r.errors[0];
    equal(r.data, undefined, 'no data member');
    equal(e.extensions, { path: '$.selectionSet.insert_auth.args.objects', code: 'constraint-violation' }, 'extensions');
    equal(e.message, 'Uniqueness violation. duplicate key value violates unique constraint "auth_email_key"', 'message');
    equal(e.message.length, 85, 'message length');
    equal((await rows('auth')).length, 1, 'rows after the clash');
  });

  await test('unique clash on update, and the primary key', async () => {
    await fixture({ auth: [authRow('auth_1', 'a@velmora.test'), authRow('auth_2', 'b@velmora.test')] });
    const u = await gql(port, 'mutation { update_auth(where: {uuid: {_eq: "auth_2"}}, _set: {email: "a@velmora.test"}) { affected_rows } }', {});
    equal(u.errors[0].extensions.code, 'constraint-violation', 'update code');
    const p = await gql(port, 'mutation { insert_auth_one(object: {uuid: "auth_1", email: "c@velmora.test", password: "p", type: "user"}) { uuid } }', {});
    equal(p.errors[0].message, 'Uniqueness violation. duplicate key value violates unique constraint "auth_pkey"', 'pkey message');
    equal((await rows('auth')).map((r) => r.email), ['a@velmora.test', 'b@velmora.test'], 'rows unchanged');
  });

  await test('not-null violation', async () => {
    const r = await gql(port, 'mutation { insert_auth(objects: {uuid: "auth_1", email: "a@velmora.test", type: "user"}) { affected_rows } }', {});
    equal(r.errors[0].extensions.code, 'constraint-violation', 'code');
    assert(r.errors[0].message.startsWith('Not-NULL violation.'), r.errors[0].message);
  });

  await test('cascade delete from auth to user and client', async () => {
    await fixture({
      auth: [authRow('auth_1', 'a@velmora.test'), authRow('auth_2', 'b@velmora.test')],
      user: [{ uuid: 'user_1', auth_uuid: 'auth_1', company_uuid: 'company_1' }, { uuid: 'user_2', auth_uuid: 'auth_2' }],
      client: [{ uuid: 'client_1', auth_uuid: 'auth_1' }, { uuid: 'client_2', auth_uuid: 'auth_2' }],
    });
    const r = await gql(port, 'mutation deleteAuth($uuid: String) { delete_auth(where: {uuid: {_eq: $uuid}}) { returning { uuid } } }', { uuid: 'auth_1' });
    equal(r, { data: { delete_auth: { returning: [{ uuid: 'auth_1' }] } } }, 'answer');
    equal((await rows('user')).map((x) => x.uuid), ['user_2'], 'users left');
    equal((await rows('client')).map((x) => x.uuid), ['client_2'], 'clients left');
  });

  await test('objects given as one object, and as one object in a variable', async () => {
    const a = await gql(port, 'mutation { insert_role(objects: {uuid: "role_1", name: "A"}) { affected_rows returning { uuid name } } }', {});
    equal(a, { data: { insert_role: { affected_rows: 1, returning: [{ uuid: 'role_1', name: 'A' }] } } }, 'literal');
    const b = await gql(port, 'mutation m($o: [role_insert_input!]!) { insert_role(objects: $o) { affected_rows } }', { o: { uuid: 'role_2', name: 'B' } });
    equal(b, { data: { insert_role: { affected_rows: 1 } } }, 'variable');
  });

  await test('_eq: null is refused, never "match everything"', async () => {
    await fixture({ auth: [authRow('auth_1', 'a@velmora.test')] });
    for (const [q, v] of [
      ['mutation d($uuid: String) { delete_auth(where: {uuid: {_eq: $uuid}}) { affected_rows } }', { uuid: null }],
      ['mutation d($uuid: String) { delete_auth(where: {uuid: {_eq: $uuid}}) { affected_rows } }', {}],
      ['mutation { delete_auth(where: {uuid: {_eq: null}}) { affected_rows } }', {}],
    ]) {
      const r = await gql(port, q, v);
      equal(r.errors && r.errors[0].extensions.code, 'validation-failed', `code for ${JSON.stringify(v)}`);
      equal(r.errors[0].message, 'unexpected null value for type "String"', 'message');
    }
    equal((await rows('auth')).length, 1, 'nothing deleted');
  });

  await test('where operators and ordering', async () => {
    await fixture({ role: [
      { uuid: 'r1', name: 'Alpha', company_uuid: 'c1' }, { uuid: 'r2', name: 'beta', company_uuid: 'c1' },
      { uuid: 'r3', name: 'Gamma', company_uuid: null }, { uuid: 'r4', name: null, company_uuid: 'c2' }] });
    const q = async (where, order = '') => (await gql(port, `query q($w: role_bool_exp) { role(where: $w ${order}) { uuid } }`, { w: where })).data.role.map((r) => r.uuid);
    equal(await q({ company_uuid: { _eq: 'c1' } }), ['r1', 'r2'], '_eq');
    equal(await q({ company_uuid: { _neq: 'c1' } }), ['r4'], '_neq skips null');
    equal(await q({ company_uuid: { _is_null: true } }), ['r3'], '_is_null');
    equal(await q({ name: { _in: ['Alpha', 'Gamma'] } }), ['r1', 'r3'], '_in');
    equal(await q({ name: { _nin: ['Alpha'] } }), ['r2', 'r3'], '_nin');
    equal(await q({ name: { _like: 'A%' } }), ['r1'], '_like');
    equal(await q({ name: { _ilike: '%A' } }), ['r1', 'r2', 'r3'], '_ilike');
    equal(await q({ name: { _gt: 'Alpha', _lt: 'beta' } }), ['r3'], '_gt/_lt');
    equal(await q({ _or: [{ uuid: { _eq: 'r1' } }, { uuid: { _eq: 'r4' } }] }), ['r1', 'r4'], '_or');
    equal(await q({ _not: { company_uuid: { _eq: 'c1' } } }), ['r4'], '_not (null stays unknown)');
    equal(await q({}), ['r1', 'r2', 'r3', 'r4'], 'empty where');
    equal((await gql(port, 'query { role(order_by: {name: desc}, limit: 2, offset: 1) { uuid } }', {})).data.role.map((r) => r.uuid), ['r2', 'r3'], 'order/limit/offset');
  });

  await test('relations: users, clients and companies of a log-in row', async () => {
    await fixture({
      auth: [authRow('auth_1', 'a@velmora.test')],
      company: [{ uuid: 'company_1', auth_uuid: 'auth_1', name: 'Co', offline_mode: true }],
      user: [{ uuid: 'user_1', auth_uuid: 'auth_1', company_uuid: 'company_1', name: 'U' }],
    });
    const r = await gql(port, `query authQuery($email: String!) { auth(where: {email: {_eq: $email}}) {
      uuid clients(limit: 1) { uuid } users(limit: 1) { name company { uuid name image offline_mode } } companies { uuid offline_mode } } }`,
    { email: 'a@velmora.test' });
    equal(r.data.auth, [{ uuid: 'auth_1', clients: [], users: [{ name: 'U', company: { uuid: 'company_1', name: 'Co', image: null, offline_mode: true } }],
      companies: [{ uuid: 'company_1', offline_mode: true }] }], 'rows');
  });

  await test('a failed mutation rolls the whole request back', async () => {
    const r = await gql(port, 'mutation { a: insert_role_one(object: {uuid: "r1"}) { uuid } b: insert_auth(objects: {uuid: "x"}) { affected_rows } }', {});
    assert(r.errors && !r.data, 'errors only');
    equal((await rows('role')).length, 0, 'first insert undone');
  });

  await test('an account written with its log-in row: a later field that fails leaves nothing of the earlier ones', async () => {
    await fixture({
      auth: [authRow('auth_1', 'a@velmora.test'), authRow('auth_2', 'b@velmora.test')],
      user: [{ uuid: 'user_2', auth_uuid: 'auth_2', name: 'B' }],
    });
    const before = await json(port, 'GET', '/__dev/tables');
    // The e-mail clash of the log-in row comes after the account row was written.
    const edit = await gql(port, `mutation editUser($uuid: String!, $auth_uuid: String!, $email: String!) {
      update_user(where: {uuid: {_eq: $uuid}}, _set: {name: "changed", email: $email}) { returning { uuid } }
      update_auth(where: {uuid: {_eq: $auth_uuid}}, _set: {email: $email}) { returning { uuid } } }`,
    { uuid: 'user_2', auth_uuid: 'auth_2', email: 'a@velmora.test' });
    assert(edit.errors && !edit.data, 'errors only');
    assert(edit.errors[0].message.startsWith('Uniqueness violation.'), edit.errors[0].message);
    const add = await gql(port, `mutation addUser($email: String!) {
      insert_auth(objects: {uuid: "auth_3", email: "c@velmora.test", password: "p", type: "user"}) { returning { uuid } }
      insert_user(objects: {uuid: "user_3", auth_uuid: "auth_3"}) { returning { uuid } }
      b: insert_auth(objects: {uuid: "auth_4", email: $email, password: "p", type: "user"}) { returning { uuid } } }`,
    { email: 'b@velmora.test' });
    assert(add.errors && !add.data, 'errors only');
    const remove = await gql(port, `mutation deleteUser {
      delete_user(where: {uuid: {_eq: "user_2"}}) { returning { uuid } }
      delete_auth(where: {uuid: {_eq: "auth_2"}}) { returning { uuid } }
      insert_auth(objects: {uuid: "auth_1", email: "d@velmora.test", password: "p", type: "user"}) { returning { uuid } } }`, {});
    assert(remove.errors && !remove.data, 'errors only');
    equal((await json(port, 'GET', '/__dev/tables')).json, before.json, 'rows as before the three requests');
  });

  await test('fault injection aimed at an operation by name; other requests pass it by', async () => {
    await json(port, 'POST', '/__dev/fault', { service: 'graphql', count: 2, status: 500, operationName: 'editUser' });
    await json(port, 'POST', '/__dev/fault', { service: 'graphql', count: 1, dropAnswer: true, operationName: 'addUser' });
    const refused = await json(port, 'POST', '/__dev/fault', { service: 'relay', status: 500, operationName: 'editUser' });
    equal(refused.status, 400, 'a name aims at GraphQL requests only');
    const send = (body) => request(port, 'POST', '/v1/graphql', { body: JSON.stringify(body), headers: { 'x-hasura-admin-secret': SECRET } });
    const read = { query: 'query getUser { user { uuid } }' };
    const edit = { query: 'mutation editUser { update_role(where: {uuid: {_eq: "r"}}, _set: {name: "n"}) { affected_rows } }' };
    // Of two operations in one document, the body's operationName says which one runs.
    const named = { query: `query getUser { user { uuid } }
      mutation editUser { update_role(where: {uuid: {_eq: "r"}}, _set: {name: "n"}) { affected_rows } }`, operationName: 'editUser' };
    const add = { query: 'mutation addUser { insert_role(objects: {uuid: "r1"}) { affected_rows } }' };
    equal((await send(read)).status, 200, 'another operation');
    equal((await send(edit)).status, 500, 'the named operation');
    equal((await send({ query: '{ user { uuid } }' })).status, 200, 'an operation without a name');
    equal((await send(named)).status, 500, 'named by the body');
    equal((await send(edit)).status, 200, 'its count used up');
    let dropped = false;
    await send(add).catch(() => { dropped = true; });
    assert(dropped, 'the add\'s answer is lost');
    equal((await rows('role')).map((r) => r.uuid), ['r1'], 'the add was carried out');
    const logged = (await json(port, 'GET', '/__dev/graphql-requests')).json.requests;
    equal(logged.map((r) => r.fault), [false, true, false, true, false, true], 'logged faults');
  });

  await test('validation failures, undeclared variables and a body that is not JSON', async () => {
    const v = await gql(port, 'query { auth { no_such_column } }', {});
    equal(v.errors[0].extensions.code, 'validation-failed', 'unknown field');
    const m = await gql(port, 'query q($email: String!) { auth(where: {email: {_eq: $email}}) { uuid } }', {});
    equal(m.errors[0].extensions.code, 'validation-failed', 'missing non-null variable');
    const u = await gql(port, 'query q($email: String!) { auth(where: {email: {_eq: $email}}) { uuid } }', { email: 'a', image_64: 'x' });
    equal(u.errors[0].message, 'unexpected variables in variableValues: image_64', 'undeclared variable');
    const bad = await request(port, 'POST', '/v1/graphql', { body: 'not json', headers: { 'x-hasura-admin-secret': SECRET } });
    equal(bad.status, 400, 'status for a body that is not JSON');
  });

  await test('fault injection: status, body, delay, dropped connection, redirect', async () => {
    await json(port, 'POST', '/__dev/fault', { service: 'graphql', count: 2, status: 500 });
    await json(port, 'POST', '/__dev/fault', { service: 'graphql', count: 1, body: '<html>' });
    await json(port, 'POST', '/__dev/fault', { service: 'graphql', count: 1, drop: true });
    await json(port, 'POST', '/__dev/fault', { service: 'graphql', count: 1, delayMs: 200 });
    await json(port, 'POST', '/__dev/fault', { service: 'graphql', count: 1, status: 307, body: '{}', location: '/moved' });
    const send = () => request(port, 'POST', '/v1/graphql', { body: '{"query":"query { role { uuid } }"}', headers: { 'x-hasura-admin-secret': SECRET } });
    equal((await send()).status, 500, 'first');
    equal((await send()).status, 500, 'second');
    const b = await send();
    equal([b.status, b.body.toString()], [200, '<html>'], 'body');
    let dropped = false;
    await send().catch(() => { dropped = true; });
    assert(dropped, 'connection not dropped');
    const started = Date.now();
    const d = await send();
    assert(Date.now() - started >= 180, 'not delayed');
    equal(JSON.parse(d.body.toString()), { data: { role: [] } }, 'delayed answer is the normal one');
    const moved = await send();
    equal([moved.status, moved.headers.location], [307, '/moved'], 'redirect');
    equal((await send()).status, 200, 'faults used up');
    const logged = (await json(port, 'GET', '/__dev/graphql-requests')).json.requests;
    equal(logged.map((r) => r.fault), [true, true, true, true, true, true, false], 'logged faults');
  });

  await test('fault injection: a write carried out whose answer is lost', async () => {
    await reset();
    await json(port, 'POST', '/__dev/fault', { service: 'graphql', count: 1, dropAnswer: true });
    const body = JSON.stringify({ query: 'mutation { insert_role(objects: {uuid: "lost"}) { affected_rows } }' });
    let dropped = false;
    await request(port, 'POST', '/v1/graphql', { body, headers: { 'x-hasura-admin-secret': SECRET } }).catch(() => { dropped = true; });
    assert(dropped, 'answer not dropped');
    equal((await rows('role')).map((r) => r.uuid), ['lost'], 'the insert was carried out');
    const logged = (await json(port, 'GET', '/__dev/graphql-requests')).json.requests;
    equal(logged.map((r) => r.fault), [true], 'logged as a fault');
  });

  await test('fault injection: requests held until released, then the rest of their fault', async () => {
    await reset();
    await json(port, 'POST', '/__dev/fault', { service: 'graphql', count: 1, hold: true, status: 500 });
    await json(port, 'POST', '/__dev/fault', { service: 'graphql', count: 1, hold: true });
    const send = () => request(port, 'POST', '/v1/graphql', { body: '{"query":"query { role { uuid } }"}', headers: { 'x-hasura-admin-secret': SECRET } });
    const answers = [];
    const first = send().then((r) => answers.push(r.status));
    const second = send().then((r) => answers.push(r.status));
    const heldNow = async () => (await json(port, 'GET', '/__dev/held')).json.held;
    // Polls until `count` requests are held; a generous limit fails this check only.
    const heldReaches = async (count) => {
      const limit = Date.now() + 30000;
      while ((await heldNow()) < count) {
        assert(Date.now() < limit, `never ${count} held`);
        await new Promise((resolve) => setImmediate(resolve));
      }
    };
    await heldReaches(2);
    equal((await send()).status, 200, 'a request after the held ones');
    equal(answers, [], 'answered while held');
    equal((await json(port, 'POST', '/__dev/release')).json, { released: 2 }, 'released');
    await Promise.all([first, second]);
    equal(answers.sort(), [200, 500], 'the rest of each fault after the release');
    equal(await heldNow(), 0, 'none held after the release');

    await json(port, 'POST', '/__dev/fault', { service: 'graphql', count: 1, hold: true });
    let dropped = false;
    const third = send().catch(() => { dropped = true; });
    await heldReaches(1);
    await reset();
    await third;
    assert(dropped, 'a reset closes a held request unanswered');
    equal(await heldNow(), 0, 'none held after a reset');
  });

  // Customers with the awkward values: quotes, escapes, line separators, nulls and Booleans.
  const longList = (count) => Array.from({ length: count }, (_, i) => ({
    uuid: `cus_${String(i).padStart(5, '0')}`, company_uuid: i % 2 ? 'company_1' : 'company_2', customer_type: 'Person',
    personal_last_name: i % 3 ? `Müller "${i}"\n\\ ✓ \u2028 </script>` : null, bundle_customer: i % 5 === 0,
    customer_address: JSON.stringify([{ street_name: 'Hauptstraße', house_number: String(i) }]), customer_note: i % 7 ? 'x'.repeat(i % 900) : '',
  }));

  await test('a long list answers the very bytes the executor makes', async () => {
    const { parse, execute } = require('graphql');
    const { describeTables } = require('../src/tables');
    const { Store } = require('../src/store');
    const { buildSchema } = require('../src/schema');
    const { handleGraphql } = require('../src/graphql_endpoint');
    const { jsonPieces, LazyList } = require('../src/answer');
    const store = new Store(describeTables());
    store.load({ customer: longList(700) }, { replace: true, keep: false });
    const schema = buildSchema(store);
    const columns = store.table('customer').columns.map((c) => c.name).join(' ');
    // [what, document, variables, whether the list is left to the writer]
    const documents = [
      ['every column', `query { customer { ${columns} } }`, {}, true],
      ['aliases, __typename, another order', 'query { id: customer { key: uuid __typename last: personal_last_name bundle_customer uuid } }', {}, true],
      ['where, order_by, offset and limit', `query q($c: String!) { customer(where: {company_uuid: {_eq: $c}}, order_by: {personal_last_name: desc_nulls_last},
        offset: 3, limit: 300) { uuid personal_last_name } }`, { c: 'company_1' }, true],
      ['two long lists and a row by key', 'query { a: customer { uuid } customer_by_pk(uuid: "cus_00005") { uuid } customer(limit: 400) { customer_note } }', {}, true],
      ['a fragment and a directive', 'query q($y: Boolean!) { customer { ...f note: customer_note @include(if: $y) } } fragment f on customer { uuid }', { y: true }, false],
      ['a field asked twice', 'query { customer { uuid uuid personal_last_name } }', {}, false],
      ['where, offset and limit, unsorted', `query q($c: String!) { customer(where: {company_uuid: {_eq: $c}}, offset: 10, limit: 5) {
        uuid } }`, { c: 'company_2' }, true],
      ['nothing found', 'query { customer(where: {uuid: {_eq: "none"}}) { uuid } }', {}, true],
      ['the nodes of an aggregate', 'query { customer_aggregate(limit: 300) { aggregate { count } nodes { uuid } } }', {}, false],
    ];
    for (const [what, query, variables, lazy] of documents) {
      const [status, answer] = handleGraphql(schema, store, SECRET, { 'x-hasura-admin-secret': SECRET }, JSON.stringify({ query, variables }));
      equal(status, 200, what);
      equal(Object.values(answer.data).some((v) => v instanceof LazyList), lazy, `${what}: left to the writer`);
      const reference = execute({ schema, document: parse(query), variableValues: variables, contextValue: { store, lists: null } });
      equal(reference.errors, undefined, `${what}: the executor's errors`);
      const text = [...jsonPieces(answer)].join('');
      assert(text === JSON.stringify({ data: reference.data }), `${what}: the bytes differ from the executor's`);
    }
    // The writer's pieces for any other answer are JSON.stringify's.
    const values = [{ a: [1, undefined, () => 1, { b: undefined, c: [[], {}] }], d: 'é"\\', e: null, f: undefined },
      Object.assign(Object.create(null), { x: [{ y: [1, 2] }] }), [new Date(0), { toJSON: () => 'j' }], 'plain', 3, null, []];
    for (const v of values) equal([...jsonPieces(v)].join(''), JSON.stringify(v), `pieces of ${JSON.stringify(v)}`);
  });

  await test('a long answer goes out in pieces as it is made, while other requests are answered', async () => {
    await fixture({ customer: longList(3000) });
    const columns = (await json(port, 'GET', '/__dev/tables')).json.customer;
    const expected = JSON.stringify({ data: { customer: columns } });
    const query = JSON.stringify({ query: `query { customer { ${Object.keys(columns[0]).join(' ')} } }` });
    // Reads the answer's first piece, then stops reading until `resume` is called.
    const paused = () => new Promise((resolve, reject) => {
      const req = http.request({ host: '127.0.0.1', port, method: 'POST', path: '/v1/graphql',
        headers: { 'Content-Type': 'application/json', 'x-hasura-admin-secret': SECRET } }, (res) => {
        const chunks = [];
        const whole = new Promise((done, fail) => {
          res.on('end', () => done(Buffer.concat(chunks).toString('utf8')));
          res.on('error', fail);
        });
        whole.catch(() => {}); // a client that leaves never reads it
        res.once('data', (c) => {
          chunks.push(c);
          res.pause();
          res.on('data', (d) => chunks.push(d));
          resolve({ req, res, resume: () => { res.resume(); return whole; } });
        });
      });
      req.on('error', reject);
      req.end(query);
    });
    const big = await paused();
    equal([big.res.headers['content-length'], big.res.headers['transfer-encoding']], [undefined, 'chunked'], 'a long answer: no length ahead');
    const small = await request(port, 'POST', '/v1/graphql', { body: '{"query":"query { role { uuid } }"}', headers: { 'x-hasura-admin-secret': SECRET } });
    equal(JSON.parse(small.body.toString()), { data: { role: [] } }, 'a short answer while the long one waits');
    equal(small.headers['content-length'], String(small.body.length), 'a short answer: its length ahead, as ever');
    assert(await big.resume() === expected, 'the long answer, once read on, is the whole list');

    // A client gone in the middle of an answer costs nothing more.
    const gone = await paused();
    gone.req.destroy();
    equal((await gql(port, 'query { customer(limit: 1) { uuid } }', {})).data, { customer: [{ uuid: 'cus_00000' }] }, 'answered after a client left');
    // A lost answer of a long list sends none of it.
    await json(port, 'POST', '/__dev/fault', { service: 'graphql', count: 1, dropAnswer: true });
    const lost = await request(port, 'POST', '/v1/graphql', { body: query, headers: { 'x-hasura-admin-secret': SECRET } }).then(
      (r) => `answered with ${r.body.length} bytes`, () => 'closed');
    equal(lost, 'closed', 'a lost long answer');
  });

  await test('demo seed: the demo sign-in deciphers with the cipher key', async () => {
    await reset('demo');
    const r = await gql(port, 'query q($email: String!) { auth(where: {email: {_eq: $email}}) { type password companies { offline_mode password } } }', { email: 'demo@velmora.test' });
    const row = r.data.auth[0];
    equal(row.type, 'company', 'type');
    equal(decrypt(CIPHER_KEY, row.password), 'velmora-demo', 'password');
    equal(Buffer.from(row.password, 'base64').length, 32, 'cipher text length');
    equal(row.companies[0].offline_mode, false, 'offline mode');
    const all = (await json(port, 'GET', '/__dev/tables')).json;
    for (const t of ['role', 'user', 'client', 'customer']) assert(all[t].length >= 2, `demo ${t} rows`);
    for (const role of all.role) equal(Object.keys(JSON.parse(role.permission_map)), ['staff', 'crm', 'project', 'hrm', 'account'], 'permission map');
  });

  await test('demo seed: a second company with offline mode on signs in and has records of each kind', async () => {
    await reset('demo');
    const r = await gql(port, 'query q($email: String!) { auth(where: {email: {_eq: $email}}) { type password company_uuid companies { offline_mode password } } }', { email: 'offline@velmora.test' });
    equal(r.data.auth.length, 1, 'one account');
    const row = r.data.auth[0];
    equal(row.type, 'company', 'type');
    equal(decrypt(CIPHER_KEY, row.password), 'velmora-offline', 'password');
    equal(decrypt(CIPHER_KEY, row.companies[0].password), 'velmora-offline', 'company password');
    equal(row.companies[0].offline_mode, true, 'offline mode');
    const all = (await json(port, 'GET', '/__dev/tables')).json;
    equal(all.company[0].offline_mode, false, 'the first company stays online');
    for (const t of ['role', 'user', 'client', 'customer']) {
      assert(all[t].filter((x) => x.company_uuid === row.company_uuid).length >= 1, `offline company ${t} rows`);
    }
    const emails = all.auth.map((a) => a.email);
    equal(new Set(emails).size, emails.length, 'e-mails unique across both companies');
    const roleNames = all.role.map((x) => x.name);
    equal(new Set(roleNames).size, roleNames.length, 'role names unique across both companies');
    for (const user of all.user.filter((u) => u.company_uuid === row.company_uuid)) {
      assert(all.role.some((x) => x.uuid === user.role_uuid && x.company_uuid === row.company_uuid), `${user.name} has a role of its company`);
    }
  });

  await test('demo seed: every employee has its HR parts and every payroll list filled, in the app\'s shapes', async () => {
    await reset('demo');
    const users = (await json(port, 'GET', '/__dev/tables')).json.user;
    const parts = {
      personal: ['name', 'birth', 'phone', 'gender', 'email'],
      living: ['street', 'number', 'code', 'city', 'nationality', 'permittion'],
      information: ['insurance', 'status', 'color', 'password'],
      company_infos: ['branch', 'departament', 'designation', 'joining', 'leaving', 'uuid'],
      detail: ['relationship', 'format', 'percent', 'month', 'day', 'vacation', 'gross', 'unit', 'income', 'payment'],
      bank: ['name', 'number', 'bank', 'code', 'iban', 'bic'],
      services: ['ahv', 'ahv_unit', 'bvg', 'bvg_unit', 'nbu', 'nbu_unit', 'taxes', 'taxes_unit'],
    };
    const lists = {
      employee_salary: ['uuid', 'type', 'salary'],
      allowance: ['uuid', 'title', 'option', 'type', 'amount'],
      commission: ['uuid', 'title', 'type', 'amount'],
      loan: ['uuid', 'title', 'option', 'type', 'amount', 'start', 'end', 'reason'],
      saturation_deduction: ['uuid', 'option', 'title', 'type', 'amount'],
      other_payment: ['uuid', 'title', 'type', 'amount'],
      overtime: ['uuid', 'title', 'days', 'hours', 'rate'],
      deduction: ['uuid', 'name', 'number', 'unit', 'stay', 'breakfast', 'lunch', 'dinner', 'private'],
      other_services: ['uuid', 'name', 'private', 'unit', 'amount'],
      children: ['name', 'birth', 'allowance'],
      document: ['title', 'url', 'uuid'],
    };
    const localDate = /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}$/;
    assert(users.length >= 3, 'demo users');
    for (const user of users) {
      for (const [key, fields] of Object.entries(parts)) {
        const part = JSON.parse(user[key]);
        equal(Object.keys(part), fields, `${user.name} ${key} keys`);
        assert(Object.values(part).some((v) => v !== null), `${user.name} ${key} filled`);
      }
      const hrPassword = JSON.parse(user.information).password;
      if (hrPassword !== null) assert(decrypt(CIPHER_KEY, hrPassword).length > 0, 'HR password deciphers');
      for (const [key, fields] of Object.entries(lists)) {
        const items = JSON.parse(user[key]);
        if (key !== 'children') assert(items.length > 0, `${user.name} ${key} filled`);
        for (const item of items) equal(Object.keys(item), fields, `${user.name} ${key} item keys`);
        if (fields[0] === 'uuid') {
          equal(new Set(items.map((i) => i.uuid)).size, items.length, `${user.name} ${key} ids unique`);
          for (const item of items) assert(/^\d{13}$/.test(item.uuid), `${key} id is a millisecond text`);
        }
        for (const item of items) {
          for (const f of ['start', 'end', 'birth']) {
            if (item[f] !== undefined && item[f] !== null) assert(localDate.test(item[f]), `${key}.${f} local ISO text`);
          }
        }
      }
      for (const doc of JSON.parse(user.document)) assert(doc.uuid.startsWith('doc_'), 'document id');
    }
    assert(users.some((u) => JSON.parse(u.children).length > 0), 'some employee has children');
  });

  await test('SFTP round trip: upload, read over /files/, overwrite, remove', async () => {
    const { conn, sftp } = await sftpSession(ready.sftpPort, { hostKey: ready.hostKey });
    try {
      const dir = 'storage/company_1/images/users/profile';
      let p = '';
      for (const part of dir.split('/')) {
        p = p ? `${p}/${part}` : part;
        await call((cb) => sftp.mkdir(p, cb));
      }
      const file = `${dir}/user_1.jpg`;
      const put = async (bytes) => {
        const handle = await call((cb) => sftp.open(file, 'w', cb)); // create, truncate, write
        await call((cb) => sftp.write(handle, bytes, 0, bytes.length, 0, cb));
        await call((cb) => sftp.close(handle, cb));
      };
      const first = crypto.randomBytes(5000);
      await put(first);
      const got = await request(port, 'GET', `/files/${file}`);
      equal(got.status, 200, 'GET status');
      assert(got.body.equals(first), 'bytes over HTTP differ');
      equal(got.headers['content-type'], 'image/jpeg', 'content type');
      const second = Buffer.from('short');
      await put(second);
      assert((await request(port, 'GET', `/files/${file}`)).body.equals(second), 'overwrite did not truncate');
      const st = await call((cb) => sftp.stat(file, cb));
      equal(st.size, 5, 'stat size');
      equal(await call((cb) => sftp.realpath('.', cb)), '/', 'realpath');
      await call((cb) => sftp.unlink(file, cb));
      equal((await request(port, 'GET', `/files/${file}`)).status, 404, 'GET after remove');
      let missing = false;
      await call((cb) => sftp.unlink(file, cb)).catch(() => { missing = true; });
      assert(missing, 'removing a missing file must fail');
      let noFolder = false;
      await call((cb) => sftp.open('storage/none/x.jpg', 'w', cb)).catch(() => { noFolder = true; });
      assert(noFolder, 'open in a missing folder must fail');
    } finally {
      conn.end();
    }
  });

  await test('SFTP paths never leave the root; wrong password refused', async () => {
    const { conn, sftp } = await sftpSession(ready.sftpPort);
    try {
      const handle = await call((cb) => sftp.open('../../../escape.txt', 'w', cb));
      await call((cb) => sftp.close(handle, cb));
      assert(fs.existsSync(path.join(dataDir, 'data', 'storage', 'escape.txt')), 'file not inside the root');
      assert(!fs.existsSync(path.join(dataDir, 'escape.txt')), 'file escaped the root');
      equal((await request(port, 'GET', '/files/..%2F..%2Fssh_host_ed25519_key')).status, 404, 'HTTP escape');
      equal((await request(port, 'GET', '/files/../ssh_host_ed25519_key')).status, 404, 'HTTP escape (dots)');
    } finally {
      conn.end();
    }
    let refused = false;
    await sftpSession(ready.sftpPort, { password: 'wrong' }).then((s) => s.conn.end(), () => { refused = true; });
    assert(refused, 'wrong password accepted');
  });

  await test('mail relay keeps the fields in order', async () => {
    const form = 'host=smtp.x&username=u%40x&password=p&port=587&name=Velmora&auth=true&secure=tls&mailto=a%40b.test&subject=Hi+there&body=Hello+%C3%BC&html=null';
    const r = await request(port, 'POST', '/relay/send', { body: form, headers: { 'Content-Type': 'application/x-www-form-urlencoded; charset=utf-8' } });
    equal(r.status, 200, 'status');
    const mails = (await json(port, 'GET', '/__dev/mails')).json.mails;
    equal(mails.length, 1, 'mail count');
    equal(mails[0].fields.map((f) => f[0]), ['host', 'username', 'password', 'port', 'name', 'auth', 'secure', 'mailto', 'subject', 'body', 'html'], 'field order');
    equal(mails[0].form.body, 'Hello ü', 'decoded body');
    await json(port, 'POST', '/__dev/fault', { service: 'relay', count: 1, status: 500 });
    equal((await request(port, 'POST', '/relay/send', { body: form, headers: { 'Content-Type': 'application/x-www-form-urlencoded' } })).status, 500, 'fault');
    equal((await json(port, 'GET', '/__dev/mails')).json.mails.length, 1, 'failed mail not kept');
  });

  await test('release folder: put a file, read manifest and installer', async () => {
    equal((await request(port, 'GET', '/release/version.json')).status, 404, 'empty release folder');
    const manifest = '{"name":"Velmora","changes":[],"windows_version":0.2,"windows_path":"x","macos_version":0.1,"macos_path":"y","linux_path":"z"}';
    equal((await request(port, 'PUT', '/__dev/release/version.json', { body: manifest })).status, 200, 'put');
    const bin = crypto.randomBytes(70000);
    await request(port, 'PUT', '/__dev/release/velmora-setup.exe', { body: bin });
    equal((await request(port, 'GET', '/release/version.json')).body.toString(), manifest, 'manifest text');
    assert((await request(port, 'GET', '/release/velmora-setup.exe')).body.equals(bin), 'installer bytes');
    equal((await request(port, 'PUT', '/__dev/release/..%2Fx', { body: 'x' })).status, 400, 'bad name refused');
  });

  // Ends last: the backend must stop when its stdin closes.
  await new Promise((resolve) => {
    const timer = setTimeout(() => {
      failed++;
      results.push('FAIL stops when its stdin closes');
      child.kill('SIGKILL');
      resolve();
    }, 10000);
    child.removeAllListeners('exit');
    child.on('exit', () => {
      clearTimeout(timer);
      passed++;
      results.push('ok   stops when its stdin closes');
      resolve();
    });
    child.stdin.end();
  });

  // A second start keeps the host key and, with --data-file, the data.
  await test('host key kept; data file written atomically and read back', async () => {
    const dataFile = path.join(dataDir, 'data', 'db.json');
    const b = await startBackend(path.join(dataDir, 'data'), ['--seed', 'empty', '--data-file', dataFile]);
    try {
      equal(b.ready.hostKey, ready.hostKey, 'host key');
      await gql(b.ready.httpPort, 'mutation { insert_role_one(object: {uuid: "r1", name: "kept"}) { uuid } }', {});
    } finally {
      b.child.kill('SIGTERM');
      await new Promise((r) => b.child.on('exit', r));
    }
    const c = await startBackend(path.join(dataDir, 'data'), ['--seed', 'demo', '--data-file', dataFile]);
    try {
      const r = await gql(c.ready.httpPort, 'query { role { name } }', {});
      equal(r.data.role, [{ name: 'kept' }], 'rows read back');
    } finally {
      c.child.stdin.end();
      await new Promise((r) => c.child.on('exit', r));
    }
  }, { resetFirst: false });

  // Backends on a data file of their own, each stopped hard (SIGKILL) as a crash or a power cut would.
  const journalDir = path.join(dataDir, 'journal');
  const journalData = path.join(journalDir, 'db.json');
  const startOnFile = () => startBackend(journalDir, ['--seed', 'empty', '--data-file', journalData]);
  const killHard = async (b) => {
    const exited = new Promise((r) => b.child.on('exit', r));
    b.child.kill('SIGKILL');
    await exited;
  };
  const tablesOf = async (b) => (await json(b.ready.httpPort, 'GET', '/__dev/tables')).json;
  const temporaryFiles = (dir) => fs.readdirSync(dir).filter((n) => n.endsWith('.tmp'));
  const byKey = (dump) => JSON.stringify(Object.fromEntries(Object.entries(dump).map(([name, rows]) => [name,
    [...rows].sort((a, b) => (JSON.stringify(a) < JSON.stringify(b) ? -1 : 1))])));

  await test('a killed backend starts with its last acknowledged write', async () => {
    let b = await startOnFile();
    let before;
    try {
      const p = b.ready.httpPort;
      await json(p, 'POST', '/__dev/fixture', { tables: { role: [{ uuid: 'r1', name: 'A' }, { uuid: 'r2', name: 'B' }, { uuid: 'r3', name: 'C' }] } });
      await gql(p, 'mutation { update_role_by_pk(pk_columns: {uuid: "r2"}, _set: {name: "B2"}) { uuid } }', {});
      await gql(p, 'mutation { delete_role_by_pk(uuid: "r1") { uuid } }', {});
      await gql(p, 'mutation { insert_role_one(object: {uuid: "r4", name: "D"}) { uuid } }', {});
      await gql(p, 'mutation { update_role(where: {uuid: {_eq: "r3"}}, _set: {uuid: "r5"}) { affected_rows } }', {});
      before = await tablesOf(b);
      equal(before.role.map((r) => `${r.uuid}:${r.name}`), ['r2:B2', 'r4:D', 'r5:C'], 'rows before the failed request');
      // Carried out in part, then refused: nothing of it may come back after the restart.
      const failedWrite = await gql(p, 'mutation { a: delete_role_by_pk(uuid: "r2") { uuid } b: insert_role_one(object: {uuid: "r4"}) { uuid } }', {});
      assert(failedWrite.errors, 'the clash is refused');
      equal(await tablesOf(b), before, 'a refused request leaves rows and their order as they were');
    } finally {
      await killHard(b);
    }
    b = await startOnFile();
    try {
      equal(await tablesOf(b), before, 'rows after the restart');
      await json(b.ready.httpPort, 'POST', '/__dev/reset', { seed: 'empty' });
      await gql(b.ready.httpPort, 'mutation { insert_role_one(object: {uuid: "r9", name: "after reset"}) { uuid } }', {});
    } finally {
      await killHard(b);
    }
    b = await startOnFile();
    try {
      equal((await tablesOf(b)).role, [{ uuid: 'r9', company_uuid: null, name: 'after reset', created_in: null, synchronized_in: null, permission_map: null }],
        'a reset and the write after it');
    } finally {
      b.child.stdin.end();
      await new Promise((r) => b.child.on('exit', r));
    }
  }, { resetFirst: false });

  await test('an account and its log-in row written by one request survive a kill together, as one journal line', async () => {
    fs.rmSync(journalDir, { recursive: true, force: true });
    let b = await startOnFile();
    const journal = `${journalData}.journal`;
    const lines = () => (fs.existsSync(journal) ? fs.readFileSync(journal, 'utf8').split('\n').filter((l) => l).length : 0);
    try {
      const before = lines();
      const r = await gql(b.ready.httpPort, `mutation addClient($uuid: String!, $auth_uuid: String!, $email: String!) {
        insert_auth(objects: {uuid: $auth_uuid, email: $email, password: "p", type: "client"}) { returning { uuid } }
        insert_client(objects: {uuid: $uuid, auth_uuid: $auth_uuid, email: $email}) { returning { uuid } } }`,
      { uuid: 'client_1', auth_uuid: 'auth_1', email: 'k@velmora.test' });
      equal(r.data, { insert_auth: { returning: [{ uuid: 'auth_1' }] }, insert_client: { returning: [{ uuid: 'client_1' }] } }, 'answer');
      equal(lines() - before, 1, 'journal lines of the request');
    } finally {
      await killHard(b);
    }
    b = await startOnFile();
    try {
      const tables = await tablesOf(b);
      equal([tables.auth.map((x) => x.uuid), tables.client.map((x) => `${x.uuid}:${x.auth_uuid}`)], [['auth_1'], ['client_1:auth_1']],
        'both rows after the restart');
    } finally {
      b.child.stdin.end();
      await new Promise((r) => b.child.on('exit', r));
    }
  }, { resetFirst: false });

  await test('a journal line cut short by a crash is ignored, the writes before it kept', async () => {
    fs.rmSync(journalDir, { recursive: true, force: true });
    let b = await startOnFile();
    try {
      for (const uuid of ['r1', 'r2', 'r3']) {
        await gql(b.ready.httpPort, 'mutation m($uuid: String!) { insert_role_one(object: {uuid: $uuid}) { uuid } }', { uuid });
      }
    } finally {
      await killHard(b);
    }
    // Each acknowledged write is one line of the journal beside the data file; the crash cut the
    // last one in the middle.
    const journal = `${journalData}.journal`;
    const text = fs.readFileSync(journal, 'utf8');
    equal(text.split('\n').length, 4, 'three journal lines');
    fs.truncateSync(journal, text.length - Math.ceil(text.split('\n')[2].length / 2) - 1);
    b = await startOnFile();
    try {
      equal((await tablesOf(b)).role.map((r) => r.uuid), ['r1', 'r2'], 'rows after the restart');
      await gql(b.ready.httpPort, 'mutation { insert_role_one(object: {uuid: "r4"}) { uuid } }', {});
    } finally {
      await killHard(b);
    }
    b = await startOnFile();
    try {
      equal((await tablesOf(b)).role.map((r) => r.uuid), ['r1', 'r2', 'r4'], 'a write after the cut line');
    } finally {
      b.child.stdin.end();
      await new Promise((r) => b.child.on('exit', r));
    }
  }, { resetFirst: false });

  await test('one write costs what it changes, not the size of the data', async () => {
    fs.rmSync(journalDir, { recursive: true, force: true });
    const b = await startOnFile();
    try {
      const p = b.ready.httpPort;
      const customer = (i) => ({ uuid: `cus_${i}`, company_uuid: 'company_1', customer_type: 'Person', personal_first_name: 'Clara',
        personal_last_name: `Hoffmann ${i}`, customer_address: JSON.stringify([{ street_name: 'Hauptstrasse', house_number: String(i), city: 'Hamburg' }]),
        customer_email: JSON.stringify([{ email: `clara${i}@example.test`, type: 'Work' }]), created_in: '2024-03-15T09:00:00.000' });
      await json(p, 'POST', '/__dev/fixture', { tables: { customer: Array.from({ length: 20000 }, (_, i) => customer(i)) } });
      // Bytes the process handed to write(2), files and sockets alike: a measure of work that
      // does not depend on the machine's speed.
      const written = () => Number(/^wchar: (\d+)$/m.exec(fs.readFileSync(`/proc/${b.child.pid}/io`, 'utf8'))[1]);
      const size = (f) => (fs.existsSync(f) ? fs.statSync(f).size : 0);
      const dataBytes = size(journalData) + size(`${journalData}.journal`);
      assert(dataBytes > 4e6, `data of ${dataBytes} bytes`);
      const start = written();
      const r = await gql(p, 'mutation { update_customer_by_pk(pk_columns: {uuid: "cus_17"}, _set: {personal_last_name: "Brandt"}) { uuid } }', {});
      equal(r.data, { update_customer_by_pk: { uuid: 'cus_17' } }, 'answer');
      const cost = written() - start;
      const change = JSON.stringify({ ...customer(17), personal_last_name: 'Brandt' }).length;
      assert(cost < 8 * change + 4096, `one write of a ${change}-byte row wrote ${cost} bytes with ${dataBytes} bytes of data`);
    } finally {
      await killHard(b);
    }
  }, { resetFirst: false });

  const stopSoftly = async (b) => {
    const exited = new Promise((r) => b.child.on('exit', r));
    b.child.stdin.end();
    await exited;
  };
  const addRole = (b, uuid) => gql(b.ready.httpPort, 'mutation m($uuid: String!) { insert_role_one(object: {uuid: $uuid}) { uuid } }', { uuid });
  const roleIds = async (b) => (await tablesOf(b)).role.map((r) => r.uuid);

  await test('a second backend on the same files refuses to start; the lock of one killed does not block', async () => {
    fs.rmSync(journalDir, { recursive: true, force: true });
    const lockFile = `${journalData}.lock`;
    let a = await startOnFile();
    try {
      await addRole(a, 'r1');
      const second = await startOrEnd(journalDir, ['--seed', 'empty', '--data-file', journalData]);
      if (second.child) await killHard(second);
      equal(second.code, 1, 'a second backend on the same data file');
      assert(second.stderr().includes(`${journalData} is in use by another backend (process ${a.child.pid})`), second.stderr());
      await addRole(a, 'r2');
    } finally {
      await killHard(a);
    }
    assert(fs.existsSync(lockFile), 'a killed backend leaves its lock');
    a = await startOnFile();
    try {
      equal(await roleIds(a), ['r1', 'r2'], 'rows after a start over the lock left behind');
    } finally {
      await stopSoftly(a);
    }
    assert(!fs.existsSync(lockFile), 'a backend that stops gives its lock back');

    // A lock names its process and, where the system tells it, when that started, so an id
    // taken over by another process does not count: [lock, whether the start goes on].
    const stat = fs.existsSync('/proc/self/stat') ? fs.readFileSync('/proc/self/stat', 'utf8') : null;
    const started = stat ? stat.slice(stat.lastIndexOf(')') + 2).split(' ')[19] : null;
    const ownPid = process.pid;
    const locks = [
      [{ pid: ownPid, started }, false],
      ...(started ? [[{ pid: ownPid, started: `${started}1` }, true]] : []),
      [{ pid: 2 ** 22 + 1, started: '1' }, true],
      ['not a lock', true],
    ];
    for (const [lock, starts] of locks) {
      fs.writeFileSync(lockFile, typeof lock === 'string' ? lock : JSON.stringify(lock));
      const b = await startOrEnd(journalDir, ['--seed', 'empty', '--data-file', journalData]);
      if (b.child) await stopSoftly(b);
      equal(Boolean(b.ready), starts, `a start over the lock ${JSON.stringify(lock)}: ${b.stderr()}`);
      if (!starts) assert(b.stderr().includes(`(process ${ownPid})`), b.stderr());
    }
    fs.rmSync(lockFile, { force: true });
  }, { resetFirst: false });

  await test('a damaged journal line stops the start, naming the file and the line, and leaves the files as they are', async () => {
    fs.rmSync(journalDir, { recursive: true, force: true });
    const b = await startOnFile();
    try {
      for (const uuid of ['r1', 'r2', 'r3']) await addRole(b, uuid);
    } finally {
      await killHard(b);
    }
    const journal = `${journalData}.journal`;
    const lines = fs.readFileSync(journal, 'utf8').split('\n');
    equal(lines.length, 4, 'three journal lines');
    const data = fs.readFileSync(journalData);
    // [what, line number, its damaged text]
    const damages = [
      ['not JSON', 2, lines[1].slice(0, 20)],
      ['JSON, not a list of changes', 2, '{"role":"r2"}'],
      ['a change of no table', 2, '[["nosuch","k",null]]'],
      ['a row under another key', 2, '[["role","r2",{"uuid":"r9"}]]'],
      ['a change that is no triple', 2, '[["role"]]'],
      ['an empty line', 2, ''],
      ['the last line, whole but damaged', 3, 'garbage'],
    ];
    for (const [what, line, text] of damages) {
      const damaged = lines.map((l, i) => (i === line - 1 ? text : l)).join('\n');
      fs.writeFileSync(journal, damaged);
      const r = await startOrEnd(journalDir, ['--seed', 'empty', '--data-file', journalData]);
      if (r.child) await killHard(r);
      equal(r.code, 1, `${what}: the start stops`);
      const said = r.stderr();
      assert(said.includes(`${journal}, line ${line}, is damaged`) && !said.includes('    at '), `${what}: ${said}`);
      assert(fs.readFileSync(journal, 'utf8') === damaged && fs.readFileSync(journalData).equals(data), `${what}: the files changed`);
    }
    fs.writeFileSync(journalData, '{"version":1,"tables":{"role":[');
    const r = await startOrEnd(journalDir, ['--seed', 'empty', '--data-file', journalData]);
    if (r.child) await killHard(r);
    equal(r.code, 1, 'a damaged data file: the start stops');
    assert(r.stderr().includes(`${journalData} cannot be read`) && !r.stderr().includes('    at '), r.stderr());
  }, { resetFirst: false });

  await test('a journal without its data file is set aside under a name that says so, and the start says where', async () => {
    fs.rmSync(journalDir, { recursive: true, force: true });
    const journal = `${journalData}.journal`;
    const asideFiles = () => fs.readdirSync(journalDir).filter((n) => n.startsWith(`${path.basename(journal)}.without-data-file-`)).sort();
    const written = [];
    let b = await startOnFile();
    for (const round of [1, 2]) {
      try {
        for (const uuid of [`r${round}a`, `r${round}b`]) await addRole(b, uuid);
      } finally {
        await killHard(b);
      }
      const text = fs.readFileSync(journal);
      written.push(text);
      fs.rmSync(journalData);
      b = await startOrEnd(journalDir, ['--seed', 'empty', '--data-file', journalData]);
      assert(b.ready, `started: ${b.stderr()}`);
      const aside = asideFiles();
      equal(aside.length, round, 'journals set aside, none overwritten');
      const named = path.join(journalDir, aside.find((n) => fs.readFileSync(path.join(journalDir, n)).equals(text)) || '?');
      assert(b.stderr().includes(`set ${journal} aside as ${named} (2 lines of writes, ${text.length} bytes): `
        + `there is no data file ${journalData}`), b.stderr());
      equal(await roleIds(b), [], 'the seed data, none of the writes set aside');
    }
    try {
      await addRole(b, 'r3');
    } finally {
      await killHard(b);
    }
    b = await startOnFile();
    try {
      equal(await roleIds(b), ['r3'], 'rows after the next start');
    } finally {
      await stopSoftly(b);
    }
    // The acknowledged writes are all there, byte for byte, to be taken back by hand.
    equal(asideFiles().map((n) => fs.readFileSync(path.join(journalDir, n)).toString('utf8')).sort(),
      written.map((t) => t.toString('utf8')).sort(), 'the journals set aside');
  }, { resetFirst: false });

  await test('a backend killed during a fold answers at once on its restart and folds after, keeping every acknowledged write', async () => {
    fs.rmSync(journalDir, { recursive: true, force: true });
    const journal = `${journalData}.journal`;
    const size = (f) => (fs.existsSync(f) ? fs.statSync(f).size : 0);
    // One line past the journal's 32 MB bound starts a fold; it writes this much data again.
    const note = 'n'.repeat(40 * 1024);
    const rows = Array.from({ length: 900 }, (_, i) => ({ uuid: `cus_${i}`, company_uuid: 'company_1', customer_type: 'Person',
      personal_last_name: `Weber ${i}`, customer_note: `${i} ${note}` }));
    const customersOf = (tables) => tables.customer.map((r) => `${r.uuid} ${r.personal_last_name} ${r.customer_note}`).sort();
    const acknowledged = rows.map((r) => `${r.uuid} ${r.personal_last_name} ${r.customer_note}`).sort();
    const roleUuids = async (b) => (await gql(b.ready.httpPort, 'query { role { uuid } }', {})).data.role.map((r) => r.uuid);
    let b = await startOnFile();
    try {
      await addRole(b, 'before');
      const folding = new Promise((resolve) => {
        const watcher = fs.watch(journalDir, (event, name) => {
          if (name && name.endsWith('.tmp')) { watcher.close(); resolve(); }
        });
      });
      await json(b.ready.httpPort, 'POST', '/__dev/fixture', { tables: { customer: rows } });
      await folding;
      await addRole(b, 'during');
    } finally {
      await killHard(b);
    }
    assert(temporaryFiles(journalDir).length > 0, 'killed while the data file was being written');
    const journalAtKill = size(journal);
    const dataAtKill = fs.readFileSync(journalData);
    assert(journalAtKill > 32 * 1024 * 1024, `a journal past its bound: ${journalAtKill} bytes`);

    b = await startOnFile();
    try {
      // Ready and answering while the files are as the kill left them: the fold comes after.
      equal(size(journal), journalAtKill, 'the journal when the restart is ready');
      assert(fs.readFileSync(journalData).equals(dataAtKill), 'the data file when the restart is ready');
      equal(await roleUuids(b), ['before', 'during'], 'roles answered');
      equal(size(journal), journalAtKill, 'the journal when the first answer came');
      await addRole(b, 'after');
      // The fold goes on between requests until the journal holds only what came after it started.
      await waitFor(() => size(journal) < 4096, 60000, 'the fold after the restart');
      const folded = await tablesOf(b);
      assert(JSON.stringify(customersOf(folded)) === JSON.stringify(acknowledged), 'customers after the fold');
      equal(folded.role.map((r) => r.uuid), ['before', 'during', 'after'], 'roles after the fold');
    } finally {
      await killHard(b);
    }
    equal(temporaryFiles(journalDir), [], 'temporary files after the fold');
    b = await startOnFile();
    try {
      const again = await tablesOf(b);
      assert(JSON.stringify(customersOf(again)) === JSON.stringify(acknowledged), 'customers after the next start');
      equal(again.role.map((r) => r.uuid), ['before', 'during', 'after'], 'roles after the next start');
    } finally {
      await stopSoftly(b);
    }
  }, { resetFirst: false });

  await test('the journal is folded into the data file once it passes its bound, whatever the data\'s size', async () => {
    const { describeTables } = require('../src/tables');
    const { Store } = require('../src/store');
    const dir = fs.mkdtempSync(path.join(dataDir, 'fold-'));
    const file = path.join(dir, 'db.json');
    const bound = 64 * 1024;
    const store = new Store(describeTables(), file, { journalBound: bound });
    store.load({ customer: longList(1000) }, { replace: true });
    const journalSize = () => fs.statSync(`${file}.journal`).size;
    assert(fs.statSync(file).size > 8 * bound, 'a data file many times the bound');
    let largest = 0;
    let folds = 0;
    for (let i = 0; i < 300; i++) {
      store.load({ role: [{ uuid: `role_${i}`, name: 'n'.repeat(i * 3) }] }, { replace: false });
      largest = Math.max(largest, journalSize());
      if (store.folding) {
        folds++;
        assert(await store.folding, 'folded');
      }
    }
    // Nothing was written while the folds ran, so the journal passed its bound by a line at most.
    assert(largest <= bound + 1024, `the journal reached ${largest} bytes`);
    assert(largest > bound / 2 && folds > 0, 'the journal was used and folded');
    // A write larger than the bound goes into the journal first, then with the rest into the data file.
    store.load({ customer: longList(200) }, { replace: false });
    assert(journalSize() > bound && store.folding, 'a fold under way');
    assert(await store.folding, 'folded');
    equal(journalSize(), 0, 'the journal after a write larger than its bound');
    const again = new Store(describeTables(), file, { journalBound: bound });
    assert(again.readDataFile(), 'read back');
    assert(JSON.stringify(again.dump()) === JSON.stringify(store.dump()), 'the data read back');
  }, { resetFirst: false });

  const { describeTables } = require('../src/tables');
  const { Store } = require('../src/store');

  await test('a fold while the server runs keeps every write acknowledged before, during and after it', async () => {
    const dir = fs.mkdtempSync(path.join(dataDir, 'fold-running-'));
    const file = path.join(dir, 'db.json');
    const bound = 256 * 1024;
    const store = new Store(describeTables(), file, { journalBound: bound, foldSlice: 16 * 1024 });
    store.load({ customer: longList(3000) }, { replace: true });
    const customers = store.table('customer');
    let n = 0;
    const writes = () => {
      store.load({ role: [{ uuid: `role_${n}`, name: `written ${n}` }] }, { replace: false });
      const old = store.get('customer', `cus_${String(n).padStart(5, '0')}`);
      if (!old) throw new Error(`no customer ${n} left to change`);
      const txn = store.begin();
      if (n % 2) store.replaceRow(customers, old, { ...old, personal_last_name: `renamed ${n}` }, '$');
      else store.deleteCascade(customers, old);
      txn.commit();
      n++;
    };
    while (!store.folding && n < 1000) writes();
    assert(store.folding, 'a fold started');
    const steps = [];
    let atStart = null;
    let turns = 0;
    const turn = () => { turns++; if (store.folding) setImmediate(turn); };
    setImmediate(turn);
    store.onFoldStep = (step) => {
      if (step === 'snapshot') atStart = JSON.stringify({ version: 1, tables: store.dump() });
      steps.push(step);
      writes();
    };
    assert(await store.folding, 'folded');
    store.onFoldStep = null;
    for (let i = 0; i < 5; i++) writes();
    const slices = steps.filter((s) => s === 'slice').length;
    equal(steps.filter((s) => s !== 'slice'), ['snapshot', 'written', 'renamed', 'copied', 'done'], 'the steps');
    assert(slices > 20 && turns > slices, `${slices} slices in ${turns} turns of the event loop`);
    assert(fs.statSync(`${file}.journal`).size < bound && store.folding === null, 'one fold');
    // The new data file is the data as it was when the fold started, whatever came after.
    assert(fs.readFileSync(file, 'utf8') === atStart, 'the data file is the data at the start of the fold');
    const lines = fs.readFileSync(`${file}.journal`, 'utf8').split('\n').filter((l) => l);
    equal(lines.length, 2 * (steps.length + 5), 'journal lines: the writes since the start of the fold');
    const again = new Store(describeTables(), file);
    assert(again.readDataFile(), 'read back');
    assert(JSON.stringify(again.dump()) === JSON.stringify(store.dump()), 'every write read back, in order');
    equal(temporaryFiles(dir), [], 'temporary files left');
  }, { resetFirst: false });

  await test('a backend killed at any step of a fold starts with every acknowledged write', async () => {
    for (const step of ['snapshot', 'slice', 'written', 'renamed', 'copied', 'done']) {
      const dir = fs.mkdtempSync(path.join(dataDir, `fold-killed-${step}-`));
      const file = path.join(dir, 'db.json');
      const child = spawn(process.execPath, [__filename, '--fold-child', file, step], { stdio: ['ignore', 'inherit', 'inherit', 'ipc'] });
      const exited = new Promise((r) => child.on('exit', r));
      const said = await new Promise((resolve) => {
        child.on('message', resolve);
        child.on('exit', (code) => resolve({ error: `ended with ${code}` }));
      });
      child.kill('SIGKILL');
      await exited;
      assert(!said.error, `killed at ${step}: ${said.error}`);
      if (step === 'slice') assert(temporaryFiles(dir).length === 1, `killed at ${step}: a data file half written`);
      const again = new Store(describeTables(), file, { journalBound: Infinity });
      assert(again.readDataFile(), `killed at ${step}: read back`);
      assert(byKey(again.dump()) === said.tables, `killed at ${step}: the rows read back differ from the acknowledged ones`);
      equal(temporaryFiles(dir), [], `killed at ${step}: temporary files after the start`);
    }
  }, { resetFirst: false });

  await test('a journal still past its bound after a fold, by the writes during it, is folded again without a further write', async () => {
    const dir = fs.mkdtempSync(path.join(dataDir, 'fold-again-'));
    const file = path.join(dir, 'db.json');
    const bound = 16 * 1024;
    const store = new Store(describeTables(), file, { journalBound: bound, foldSlice: 4096 });
    store.load({ customer: longList(300) }, { replace: true });
    for (let i = 0; !store.folding && i < 1000; i++) store.load({ role: [{ uuid: `role_${i}`, name: 'x'.repeat(500) }] }, { replace: false });
    assert(store.folding, 'a fold started');
    store.onFoldStep = (step) => {
      if (step !== 'snapshot') return;
      for (let i = 0; i < 60; i++) store.load({ role: [{ uuid: `during_${i}`, name: 'y'.repeat(500) }] }, { replace: false });
    };
    assert(await store.folding, 'folded');
    store.onFoldStep = null;
    assert(store.folding, 'a second fold under way');
    assert(await store.folding, 'folded again');
    equal(fs.statSync(`${file}.journal`).size, 0, 'the journal after the second fold');
    const again = new Store(describeTables(), file);
    assert(again.readDataFile() && JSON.stringify(again.dump()) === JSON.stringify(store.dump()), 'every write read back');
  }, { resetFirst: false });

  await test('a stop or a reset during a fold abandons it, leaving every write and no temporary file', async () => {
    const dir = fs.mkdtempSync(path.join(dataDir, 'fold-abandoned-'));
    const file = path.join(dir, 'db.json');
    const store = new Store(describeTables(), file, { journalBound: 16 * 1024, foldSlice: 4096 });
    store.load({ customer: longList(300) }, { replace: true });
    const writeUntilFolding = () => {
      for (let i = 0; !store.folding && i < 1000; i++) store.load({ role: [{ uuid: `role_${i}`, name: 'x'.repeat(500) }] }, { replace: false });
      assert(store.folding, 'a fold started');
    };
    for (const at of ['slice', 'renamed', 'copied']) {
      writeUntilFolding();
      let go;
      let paused;
      const reached = new Promise((r) => { paused = r; });
      store.onFoldStep = (step) => (step === at ? (paused(), new Promise((r) => { go = r; })) : null);
      const fold = store.folding;
      await reached;
      if (at !== 'renamed') assert(temporaryFiles(dir).length > 0, `at ${at}: a temporary file`);
      store.abandonFold();
      equal(temporaryFiles(dir), [], `at ${at}: temporary files after the stop`);
      assert(store.folding === null, `at ${at}: no fold under way`);
      go();
      equal(await fold, false, `at ${at}: the fold's end`);
      store.onFoldStep = null;
      const again = new Store(describeTables(), file, { journalBound: Infinity });
      assert(again.readDataFile() && byKey(again.dump()) === byKey(store.dump()), `at ${at}: every write read back`);
    }
    writeUntilFolding();
    let go;
    store.onFoldStep = (step) => (step === 'renamed' ? new Promise((r) => { go = r; }) : null);
    const fold = store.folding;
    while (!go) await new Promise((r) => setImmediate(r));
    store.load({ role: [{ uuid: 'after_reset', name: 'alone' }] }, { replace: true });
    go();
    equal(await fold, false, 'the fold\'s end after a reset');
    equal(temporaryFiles(dir), [], 'temporary files after the reset');
    equal(fs.statSync(`${file}.journal`).size, 0, 'the journal after the reset');
    const again = new Store(describeTables(), file);
    assert(again.readDataFile(), 'read back');
    equal(again.dump().role, [{ ...store.get('role', 'after_reset') }], 'the reset data read back');
    equal(again.dump().customer, [], 'no customers after the reset');
  }, { resetFirst: false });

  fs.rmSync(dataDir, { recursive: true, force: true });
  for (const line of results) console.log(line);
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

// A backend's store killed in the middle of a fold: it writes, some of it while the fold runs,
// and at the given step of the fold tells the rows it acknowledged and waits to be killed.
async function foldChild(file, stopAt) {
  const { describeTables } = require('../src/tables');
  const { Store } = require('../src/store');
  const store = new Store(describeTables(), file, { journalBound: 16 * 1024, foldSlice: 4096 });
  const customers = store.table('customer');
  store.load({ customer: Array.from({ length: 300 }, (_, i) => ({ uuid: `cus_${i}`, company_uuid: 'company_1',
    customer_type: 'Person', personal_last_name: `Müller ✓ ${i}`, customer_note: 'x'.repeat(i * 3) })) }, { replace: true });
  let n = 0;
  const writes = () => {
    store.load({ role: [{ uuid: `role_${n % 40}`, name: `written ${n}` }] }, { replace: false });
    const old = store.get('customer', `cus_${n}`);
    if (!old) throw new Error(`no customer ${n} left to change`);
    const txn = store.begin();
    if (n % 2) store.replaceRow(customers, old, { ...old, uuid: `moved_${n}` }, '$');
    else store.deleteCascade(customers, old);
    txn.commit();
    n++;
  };
  const tables = () => JSON.stringify(Object.fromEntries(Object.entries(store.dump()).map(([name, rows]) => [name,
    [...rows].sort((a, b) => (JSON.stringify(a) < JSON.stringify(b) ? -1 : 1))])));
  let stopped = false;
  store.onFoldStep = (step) => {
    if (stopped) return new Promise(() => {}); // a next fold, started by the last writes
    writes();
    if (step !== stopAt) return null;
    stopped = true;
    process.send({ tables: tables() });
    return new Promise(() => {});
  };
  while (!store.folding && n < 200) writes();
  if (!store.folding) process.send({ error: 'no fold started' });
  else if (!(await store.folding)) process.send({ error: 'the fold failed' });
  else process.send({ error: `the fold ended without reaching ${stopAt}` });
}

(process.argv[2] === '--fold-child' ? foldChild(process.argv[3], process.argv[4]) : main()).catch((e) => {
  console.error(e);
  console.log(`${passed} passed, ${failed + 1} failed`);
  process.exit(1);
});
