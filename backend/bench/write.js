'use strict';
// What one write costs with a company-sized data file: 100,000 customers and 20,000 users with
// HR parts and payroll items. Starts the backend on that file, times single-row updates, and
// sets them against the floor of appending and syncing the changed row alone to a file on the
// same disk. Prints only; the figures depend on the machine.
//   node bench/write.js [customers] [users]
const fs = require('fs');
const os = require('os');
const path = require('path');
const { company, writeDataFile, startBackend, stopBackend, graphql, now, median } = require('./support');

const CUSTOMERS = Number(process.argv[2] || 100000);
const USERS = Number(process.argv[3] || 20000);
const WRITES = 20;

async function main() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-write-bench-'));
  const dataFile = path.join(dir, 'db.json');
  writeDataFile(dataFile, company(CUSTOMERS, USERS).tables);
  const { child, ready } = await startBackend(dir, dataFile);
  const update = 'mutation u($uuid: String!, $name: String) { update_customer_by_pk(pk_columns: {uuid: $uuid}, '
    + '_set: {personal_last_name: $name}) { uuid personal_last_name } }';
  const times = [];
  let row = null;
  try {
    for (let i = 0; i < WRITES; i++) {
      const started = now();
      const r = JSON.parse(await graphql(ready.httpPort, update, { uuid: `cus_bench_${i % CUSTOMERS}`, name: `Renamed ${i}` }));
      times.push(now() - started);
      row = r.data.update_customer_by_pk;
    }
  } finally {
    await stopBackend(child);
  }
  const line = `${JSON.stringify(row)}\n`;
  const floorFile = path.join(dir, 'floor.log');
  const fd = fs.openSync(floorFile, 'a');
  const floor = [];
  for (let i = 0; i < WRITES; i++) {
    const started = now();
    fs.writeSync(fd, line);
    fs.fdatasyncSync(fd);
    floor.push(now() - started);
  }
  fs.closeSync(fd);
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
