'use strict';
// Writes the data file the application's own benchmark (bench/bench_app.cpp of the client) runs
// its backend on: the demo data with `customers` customers and `users` users added to one demo
// company, the online one or the offline one.
//   node bench/app_data.js <data file> <customers> <users> online|offline
const { company, writeDataFile } = require('./support');

const [file, customers, users, mode] = process.argv.slice(2);
if (!file || !['online', 'offline'].includes(mode)) {
  process.stderr.write('usage: node bench/app_data.js <data file> <customers> <users> online|offline\n');
  process.exit(2);
}
const { tables } = company(Number(customers), Number(users));
const owner = tables.company.find((c) => c.offline_mode === (mode === 'offline')).uuid;
for (const table of ['auth', 'user', 'customer']) {
  for (const row of tables[table]) {
    if (/_bench_/.test(row.uuid)) row.company_uuid = owner;
  }
}
writeDataFile(file, tables);
