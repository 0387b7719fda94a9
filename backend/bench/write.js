'use strict';
// What one write costs with a company-sized data file: 100,000 customers and 20,000 users with
// HR parts and payroll items. Starts the backend on that file, times single-row updates, and
// sets them against the floor of appending and syncing the changed row alone to a file on the
// same disk. Prints only; the figures depend on the machine.
//   node bench/write.js [customers] [users]
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { demoSeed } = require('../src/seed');

const CUSTOMERS = Number(process.argv[2] || 100000);
const USERS = Number(process.argv[3] || 20000);
const WRITES = 20;
const KEY = 'velmorabenchcipherkey0123456789a';

function company() {
  const seed = demoSeed(KEY);
  const tables = { ...seed, auth: [...seed.auth], user: [...seed.user], customer: [...seed.customer] };
  for (let i = 0; i < USERS; i++) {
    const base = seed.user[i % seed.user.length];
    const email = `staff${i}@bench.test`;
    tables.auth.push({ ...seed.auth.find((a) => a.uuid === base.auth_uuid), uuid: `auth_bench_${i}`, email });
    tables.user.push({ ...base, uuid: `user_bench_${i}`, auth_uuid: `auth_bench_${i}`, email });
  }
  for (let i = 0; i < CUSTOMERS; i++) {
    const base = seed.customer[i % seed.customer.length];
    tables.customer.push({ ...base, uuid: `cus_bench_${i}`, personal_last_name: `Customer ${i}` });
  }
  return tables;
}

function post(port, urlPath, body, headers = {}) {
  return new Promise((resolve, reject) => {
    const data = Buffer.from(JSON.stringify(body));
    const req = http.request({ host: '127.0.0.1', port, method: 'POST', path: urlPath,
      headers: { 'Content-Type': 'application/json', 'Content-Length': data.length, ...headers } }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve(JSON.parse(Buffer.concat(chunks).toString('utf8'))));
    });
    req.on('error', reject);
    req.end(data);
  });
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function main() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-write-bench-'));
  const dataFile = path.join(dir, 'db.json');
  fs.writeFileSync(dataFile, JSON.stringify({ version: 1, tables: company() }));
  const secret = 'bench-secret';
  const child = spawn(process.execPath, [path.join(__dirname, '..', 'src', 'main.js'), '--data', dir,
    '--http-port', '0', '--sftp-port', '0', '--sftp-user', 'bench', '--data-file', dataFile],
  { stdio: ['pipe', 'pipe', 'inherit'], env: { ...process.env, VELMORA_BACKEND_ADMIN_SECRET: secret,
    VELMORA_BACKEND_SFTP_PASSWORD: 'bench-password', VELMORA_BACKEND_CIPHER_KEY: KEY } });
  const ready = await new Promise((resolve) => {
    let buf = '';
    child.stdout.on('data', (d) => {
      buf += d;
      if (buf.includes('\n')) resolve(JSON.parse(buf.slice(0, buf.indexOf('\n'))));
    });
  });
  const update = 'mutation u($uuid: String!, $name: String) { update_customer_by_pk(pk_columns: {uuid: $uuid}, '
    + '_set: {personal_last_name: $name}) { uuid personal_last_name } }';
  const times = [];
  let row = null;
  for (let i = 0; i < WRITES; i++) {
    const started = process.hrtime.bigint();
    const r = await post(ready.httpPort, '/v1/graphql', { query: update, variables: { uuid: `cus_bench_${i}`, name: `Renamed ${i}` } },
      { 'x-hasura-admin-secret': secret });
    times.push(Number(process.hrtime.bigint() - started) / 1e6);
    row = r.data.update_customer_by_pk;
  }
  const line = `${JSON.stringify(row)}\n`;
  const floorFile = path.join(dir, 'floor.log');
  const fd = fs.openSync(floorFile, 'a');
  const floor = [];
  for (let i = 0; i < WRITES; i++) {
    const started = process.hrtime.bigint();
    fs.writeSync(fd, line);
    fs.fdatasyncSync(fd);
    floor.push(Number(process.hrtime.bigint() - started) / 1e6);
  }
  fs.closeSync(fd);
  child.stdin.end();
  await new Promise((r) => child.on('exit', r));
  const w = median(times);
  const f = median(floor);
  console.log(`data file ${(fs.statSync(dataFile).size / 1e6).toFixed(1)} MB, ${CUSTOMERS} customers, ${USERS} users`);
  console.log(`one write: ${w.toFixed(2)} ms (median of ${WRITES}); the changed row alone, appended and synced: `
    + `${f.toFixed(2)} ms; ratio ${(w / f).toFixed(1)}`);
  fs.rmSync(dir, { recursive: true, force: true });
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
