'use strict';
// How long a fold of the journal into a company-sized data file holds the event loop while the
// backend runs: 100,000 customers and 20,000 users with HR parts and payroll items. A 1 ms timer
// runs throughout; its longest gap beyond the 1 ms is the longest time a request would have
// waited. Target: at most 50 ms, or, on a machine busy enough that the timer alone waits longer
// at times, no longer than its longest gap with nothing else to do for as long. Set against the
// same data written all at once, as a reset does, in the same run. Prints only; the figures
// depend on the machine.
//   node bench/fold.js [customers] [users]
const fs = require('fs');
const os = require('os');
const path = require('path');
const { company, writeDataFile, now } = require('./support');
const { describeTables } = require('../src/tables');
const { Store } = require('../src/store');

const CUSTOMERS = Number(process.argv[2] || 100000);
const USERS = Number(process.argv[3] || 20000);
const LONGEST_MS = 50;

// Resolves with the longest gap between 1 ms timer ticks while `work` runs, and its duration.
async function probe(work) {
  let last = now();
  let longest = 0;
  let timer;
  const tick = () => {
    const t = now();
    longest = Math.max(longest, t - last - 1);
    last = t;
    timer = setTimeout(tick, 1);
  };
  timer = setTimeout(tick, 1);
  const started = now();
  await work();
  const took = now() - started;
  clearTimeout(timer);
  longest = Math.max(longest, now() - last - 1);
  return { longest, took };
}

async function main() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-fold-bench-'));
  const dataFile = path.join(dir, 'db.json');
  try {
    writeDataFile(dataFile, company(CUSTOMERS, USERS).tables);
    const size = fs.statSync(dataFile).size;
    // A bound this small makes the next write fold, as the 32 MB bound does after a while.
    const store = new Store(describeTables(), dataFile, { journalBound: 1024 });
    if (!store.readDataFile()) throw new Error('the data file was not read');

    const running = await probe(async () => {
      store.load({ role: [{ uuid: 'bench_role', name: 'x'.repeat(2048) }] }, { replace: false });
      if (store.folding) await store.folding;
    });
    const idle = await probe(() => new Promise((resolve) => setTimeout(resolve, running.took)));
    const again = new Store(describeTables(), dataFile);
    if (!again.readDataFile()) throw new Error('the data file was not read back');
    if (JSON.stringify(again.dump()) !== JSON.stringify(store.dump())) throw new Error('the data file read back differs from the data');
    const whole = await probe(async () => store.fold());

    console.log(`data file ${(size / 1e6).toFixed(1)} MB, ${CUSTOMERS} customers, ${USERS} users`);
    const target = Math.max(LONGEST_MS, idle.longest);
    console.log(`fold while running: took ${running.took.toFixed(0)} ms, longest stall ${running.longest.toFixed(1)} ms; `
      + `the timer alone for as long: longest gap ${idle.longest.toFixed(1)} ms; target ${target.toFixed(0)} ms`
      + `${running.longest > target ? ' OVER' : ''}`);
    console.log(`all at once (as a reset): took ${whole.took.toFixed(0)} ms, stall ${whole.longest.toFixed(1)} ms; `
      + `ratio of the longest stalls ${(running.longest / Math.max(whole.longest, 0.1)).toFixed(3)}`);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
