'use strict';
// What the backend's benchmarks share: a company-sized data file and a backend started on it.
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');
const { demoSeed } = require('../src/seed');

const KEY = 'velmorabenchcipherkey0123456789a';
const SECRET = 'bench-secret';

// The demo data and, copied from its rows, `users` users with HR parts and payroll items and
// `customers` customers, all of the demo company when `oneCompany` is set.
function company(customers, users, { oneCompany = false } = {}) {
  const seed = demoSeed(KEY);
  const tables = { ...seed, auth: [...seed.auth], user: [...seed.user], customer: [...seed.customer] };
  const companyUuid = seed.company[0].uuid;
  for (let i = 0; i < users; i++) {
    const base = seed.user[i % seed.user.length];
    const email = `staff${i}@bench.test`;
    tables.auth.push({ ...seed.auth.find((a) => a.uuid === base.auth_uuid), uuid: `auth_bench_${i}`, email });
    tables.user.push({ ...base, uuid: `user_bench_${i}`, auth_uuid: `auth_bench_${i}`, email });
  }
  for (let i = 0; i < customers; i++) {
    const base = seed.customer[i % seed.customer.length];
    tables.customer.push({ ...base, uuid: `cus_bench_${i}`, personal_last_name: `Customer ${i}`,
      ...(oneCompany ? { company_uuid: companyUuid } : {}) });
  }
  return { tables, companyUuid };
}

function writeDataFile(dataFile, tables) {
  fs.writeFileSync(dataFile, JSON.stringify({ version: 1, tables }));
}

// Resolves with the child and its ready line once it listens.
function startBackend(dir, dataFile) {
  const child = spawn(process.execPath, [path.join(__dirname, '..', 'src', 'main.js'), '--data', dir,
    '--http-port', '0', '--sftp-port', '0', '--sftp-user', 'bench', '--data-file', dataFile],
  { stdio: ['pipe', 'pipe', 'inherit'], env: { ...process.env, VELMORA_BACKEND_ADMIN_SECRET: SECRET,
    VELMORA_BACKEND_SFTP_PASSWORD: 'bench-password', VELMORA_BACKEND_CIPHER_KEY: KEY } });
  return new Promise((resolve, reject) => {
    let buf = '';
    child.stdout.on('data', (d) => {
      buf += d;
      if (buf.includes('\n')) resolve({ child, ready: JSON.parse(buf.slice(0, buf.indexOf('\n'))) });
    });
    child.on('exit', (code) => reject(new Error(`the backend ended with ${code} before it was ready`)));
  });
}

async function stopBackend(child) {
  const exited = new Promise((r) => child.on('exit', r));
  child.stdin.end();
  await exited;
}

// A GraphQL request; resolves with the answer's bytes, or with what `onPiece` returns at the end
// when it takes each piece instead.
function graphql(port, query, variables, { onPiece } = {}) {
  return new Promise((resolve, reject) => {
    const data = Buffer.from(JSON.stringify({ query, variables }));
    const req = http.request({ host: '127.0.0.1', port, method: 'POST', path: '/v1/graphql',
      headers: { 'Content-Type': 'application/json', 'Content-Length': data.length, 'x-hasura-admin-secret': SECRET } }, (res) => {
      const chunks = [];
      res.on('data', (c) => (onPiece ? onPiece(c) : chunks.push(c)));
      res.on('end', () => resolve(onPiece ? onPiece(null) : Buffer.concat(chunks)));
      res.on('error', reject);
    });
    req.on('error', reject);
    req.end(data);
  });
}

const now = () => Number(process.hrtime.bigint()) / 1e6;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

module.exports = { company, writeDataFile, startBackend, stopBackend, graphql, now, median };
