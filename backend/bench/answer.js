'use strict';
// The backend answering a small query while a 100,000-row answer is being sent, as at a sign-in
// with a large company: the roles list asked for while the customers list is on its way. Times
// the roles query alone, then back to back from the moment the customers query is sent until
// its last byte has arrived. Target: the longest wait at most 50 ms, or, on a machine busy
// enough that the query alone waits longer at times, no longer than its longest wait alone; the
// median and the 99th percentile are set against the same figures alone. Prints only; the
// figures depend on the machine.
//   node bench/answer.js [customers]
const { fork } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { company, writeDataFile, startBackend, stopBackend, graphql, now, median } = require('./support');

const p99 = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length * 0.99)];

const CUSTOMERS = Number((process.argv[2] !== '--read' && process.argv[2]) || 100000);
const ALONE = 400; // about as many as are answered during the long answer
const LONGEST_MS = 50;

const ROLES = 'query getAllRoles($company_uuid: String!) { role(where: {company_uuid: {_eq: $company_uuid}}) '
  + '{ company_uuid created_in name permission_map synchronized_in uuid } }';
const CUSTOMER_COLUMNS = 'uuid synchronized_in synchronized relationship personal_title personal_last_name '
  + 'personal_first_name image_synchronized_in image customer_xbill customer_type customer_tax customer_social_media '
  + 'customer_phone customer_note customer_email customer_contact customer_condition customer_bank customer_address '
  + 'created_in company_uuid company_name bundle_customer';
// Inside a JSON text a quote is escaped, so this starts a row and nothing else.
const ROW_START = '{"uuid":';
const CUSTOMERS_QUERY = `query getAllCustomers($company_uuid: String!) { customer(where: {company_uuid: {_eq: $company_uuid}}) { ${CUSTOMER_COLUMNS} } }`;

async function main() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-answer-bench-'));
  const dataFile = path.join(dir, 'db.json');
  const { tables, companyUuid } = company(CUSTOMERS, 0, { oneCompany: true });
  const expectedRows = tables.customer.filter((c) => c.company_uuid === companyUuid).length;
  writeDataFile(dataFile, tables);
  const { child, ready } = await startBackend(dir, dataFile);
  const port = ready.httpPort;
  const vars = { company_uuid: companyUuid };
  try {
    const timeRoles = async () => {
      const started = now();
      const answer = JSON.parse(await graphql(port, ROLES, vars));
      if (!answer.data || !answer.data.role.length) throw new Error(`roles: ${JSON.stringify(answer)}`);
      return now() - started;
    };
    const alone = [];
    for (let i = 0; i < ALONE; i++) alone.push(await timeRoles());

    // The big answer is read by a process of its own, as the application would, so that taking
    // 127 MB in does not hold up the small queries' side here.
    const reader = fork(__filename, ['--read', String(port), companyUuid]);
    const message = (type) => new Promise((resolve, reject) => {
      reader.on('message', (m) => { if (m.type === type) resolve(m); });
      reader.on('exit', (code) => reject(new Error(`the reader ended with ${code}`)));
    });
    const read = message('read');
    await message('sent');
    let sending = true;
    read.finally(() => { sending = false; }).catch(() => {});
    const during = [];
    while (sending) during.push(await timeRoles());
    const { rows, bytes, firstByte, total } = await read;
    if (rows !== expectedRows) throw new Error(`${rows} customers answered, ${expectedRows} expected`);

    const longest = Math.max(...during);
    const longestAlone = Math.max(...alone);
    const target = Math.max(LONGEST_MS, longestAlone);
    const figures = (xs) => `median ${median(xs).toFixed(2)} ms, 99th percentile ${p99(xs).toFixed(1)} ms, longest ${Math.max(...xs).toFixed(1)} ms`;
    console.log(`customers answer: ${rows} rows, ${(bytes / 1e6).toFixed(1)} MB; first byte after ${firstByte.toFixed(0)} ms, `
      + `last after ${total.toFixed(0)} ms`);
    console.log(`roles query alone: ${alone.length} answered, ${figures(alone)}`);
    console.log(`roles query meanwhile: ${during.length} answered, ${figures(during)}; ratios ${(median(during) / median(alone)).toFixed(1)} `
      + `and ${(p99(during) / p99(alone)).toFixed(1)}; longest target ${target.toFixed(0)} ms${longest > target ? ' OVER' : ''}`);
  } finally {
    await stopBackend(child);
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The reader: asks for the customers and counts the rows as they arrive, by the start of each.
async function read(port, companyUuid) {
  let firstByte = null;
  let bytes = 0;
  let rows = 0;
  let tail = '';
  const sent = now();
  process.send({ type: 'sent' });
  await graphql(port, CUSTOMERS_QUERY, { company_uuid: companyUuid }, { onPiece: (piece) => {
    if (piece === null) return;
    if (firstByte === null) firstByte = now() - sent;
    bytes += piece.length;
    const text = tail + piece.toString('latin1');
    rows += text.split(ROW_START).length - 1;
    tail = text.slice(-(ROW_START.length - 1));
  } });
  process.send({ type: 'read', rows, bytes, firstByte, total: now() - sent }, () => process.exit(0));
}

(process.argv[2] === '--read' ? read(Number(process.argv[3]), process.argv[4]) : main()).catch((e) => {
  console.error(e);
  process.exit(1);
});
