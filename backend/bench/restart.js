'use strict';
// How long a backend killed during a fold takes to answer again, on a company-sized data file:
// 100,000 customers and 20,000 users with HR parts and payroll items. Writes go in until the
// journal passes its bound and a fold starts; the backend is killed (SIGKILL) while the fold
// writes the new data file, and the files as the kill left them are kept. A restart on them is
// timed from its spawn to the answer of a small query, and so is a clean start on the same data
// (the journal folded, nothing left beside the data file); each the median of a few, the files
// put back as the kill left them before each restart. Target: the restart at most 2 s longer
// than the clean start, the time the journal's 32 MB take to replay. The time the restarted
// backend's fold took, while it answered, is printed beside them.
//   node bench/restart.js [customers] [users]
const fs = require('fs');
const os = require('os');
const path = require('path');
const { company, writeDataFile, startBackend, stopBackend, graphql, now, median } = require('./support');

const CUSTOMERS = Number(process.argv[2] || 100000);
const USERS = Number(process.argv[3] || 20000);
const BEYOND_MS = 2000;
const ROUNDS = 3;
const NOTE = 'n'.repeat(256 * 1024);

// Resolves with the running backend and the time from its spawn to its first answer.
async function timedStart(dir, dataFile) {
  const started = now();
  const b = await startBackend(dir, dataFile);
  JSON.parse(await graphql(b.ready.httpPort, 'query { role { uuid } }', {}));
  return { ...b, took: now() - started };
}

async function kill(child) {
  const exited = new Promise((r) => child.on('exit', r));
  child.kill('SIGKILL');
  await exited;
}

// Resolves once `cond` holds, looked at every 20 ms.
function waitFor(cond) {
  return new Promise((resolve) => {
    const look = () => (cond() ? resolve() : setTimeout(look, 20));
    look();
  });
}

async function main() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-restart-bench-'));
  const dataFile = path.join(dir, 'db.json');
  const journal = `${dataFile}.journal`;
  const temporary = () => fs.readdirSync(dir).some((n) => n.endsWith('.tmp'));
  try {
    writeDataFile(dataFile, company(CUSTOMERS, USERS).tables);
    const first = await startBackend(dir, dataFile);
    const update = 'mutation u($uuid: String!, $note: String) { update_customer_by_pk(pk_columns: {uuid: $uuid}, '
      + '_set: {customer_note: $note}) { uuid } }';
    let folding = false;
    const watcher = fs.watch(dir, (event, name) => { if (name && name.endsWith('.tmp')) folding = true; });
    try {
      for (let i = 0; !folding; i++) {
        if (i > 1000) throw new Error('no fold started');
        await graphql(first.ready.httpPort, update, { uuid: `cus_bench_${i % CUSTOMERS}`, note: `${i} ${NOTE}` });
      }
    } finally {
      watcher.close();
      await kill(first.child);
    }
    if (!temporary()) throw new Error('the backend was not killed during its fold');
    const journalAtKill = fs.statSync(journal).size;
    const ours = (n) => n.startsWith('db.json') || n.startsWith('.db.json');
    const kept = path.join(dir, 'as-killed');
    fs.mkdirSync(kept);
    for (const n of fs.readdirSync(dir).filter(ours)) fs.copyFileSync(path.join(dir, n), path.join(kept, n));
    const putBack = () => {
      for (const n of fs.readdirSync(dir).filter(ours)) fs.rmSync(path.join(dir, n), { force: true });
      for (const n of fs.readdirSync(kept)) fs.copyFileSync(path.join(kept, n), path.join(dir, n));
    };

    const restarts = [];
    let foldMs = 0;
    for (let round = 0; round < ROUNDS; round++) {
      putBack();
      const restart = await timedStart(dir, dataFile);
      restarts.push(restart.took);
      if (round < ROUNDS - 1) {
        await kill(restart.child);
        continue;
      }
      const foldStarted = now();
      await waitFor(() => !temporary() && fs.statSync(journal).size < journalAtKill);
      foldMs = now() - foldStarted;
      await stopBackend(restart.child);
    }
    const cleans = [];
    for (let round = 0; round < ROUNDS; round++) {
      const clean = await timedStart(dir, dataFile);
      cleans.push(clean.took);
      await stopBackend(clean.child);
    }
    const restartMs = median(restarts);
    const cleanMs = median(cleans);
    const target = cleanMs + BEYOND_MS;
    console.log(`data file ${(fs.statSync(dataFile).size / 1e6).toFixed(1)} MB, ${CUSTOMERS} customers, ${USERS} users; `
      + `journal at the kill ${(journalAtKill / 1e6).toFixed(1)} MB`);
    console.log(`restart after a kill during a fold: first answer after ${restartMs.toFixed(0)} ms, its fold done `
      + `${foldMs.toFixed(0)} ms later; clean start: ${cleanMs.toFixed(0)} ms (medians of ${ROUNDS}); `
      + `ratio ${(restartMs / cleanMs).toFixed(2)}; target ${target.toFixed(0)} ms${restartMs > target ? ' OVER' : ''}`);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
