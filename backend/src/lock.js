'use strict';
// One backend per data file. Two on the same files would each journal their own writes over
// rows the other changed, and a restart would keep whichever came last. The lock is a file beside
// the data file naming the process that holds it; a process that is gone (killed, or the machine
// restarted) holds nothing, so its lock never blocks the next start.
const fs = require('fs');
const { StartError } = require('./errors');

// A process's state and start time where the system tells them (Linux), so that a later process
// that got the same id is not taken for it; elsewhere null, and the id alone decides.
function processInfo(pid) {
  try {
    const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return { state: fields[0], started: fields[19] };
  } catch (e) {
    return null;
  }
}

function holds(holder) {
  if (!holder || !Number.isInteger(holder.pid) || holder.pid <= 0 || holder.pid === process.pid) return false;
  try {
    process.kill(holder.pid, 0);
  } catch (e) {
    if (e.code !== 'EPERM') return false;
  }
  const info = processInfo(holder.pid);
  if (info === null) return true;
  if (info.state === 'Z' || info.state === 'X') return false; // killed, not yet reaped
  return !holder.started || holder.started === info.started;
}

function parse(text) {
  try {
    return JSON.parse(text);
  } catch (e) {
    return null;
  }
}

// Takes the lock of `dataFile` or throws a StartError naming the backend that has it; returns
// the function that gives it back.
function lockDataFile(dataFile) {
  const lockFile = `${dataFile}.lock`;
  const info = processInfo(process.pid);
  const mine = `${JSON.stringify({ pid: process.pid, started: info ? info.started : null })}\n`;
  // Written beside it, then linked into place: the lock appears whole or not at all.
  const draft = `${lockFile}.${process.pid}`;
  fs.writeFileSync(draft, mine, { mode: 0o600 });
  try {
    for (let round = 0; ; round++) {
      try {
        fs.linkSync(draft, lockFile);
        break;
      } catch (e) {
        if (e.code !== 'EEXIST') throw e;
      }
      let text;
      try {
        text = fs.readFileSync(lockFile, 'utf8');
      } catch (e) {
        if (e.code === 'ENOENT') continue;
        throw e;
      }
      const holder = parse(text);
      if (holds(holder)) {
        throw new StartError(`${dataFile} is in use by another backend (process ${holder.pid}); stop that one first, `
          + 'or start this one with another --data-file');
      }
      if (round >= 5) throw new StartError(`cannot take the lock ${lockFile}; delete it if no backend runs on ${dataFile}`);
      // A lock left behind. It is moved aside before it is removed, and put back if it is not the
      // one just read, so that of two starts clearing it at once only one goes on.
      const aside = `${lockFile}.${process.pid}.stale`;
      try {
        fs.renameSync(lockFile, aside);
      } catch (e) {
        if (e.code === 'ENOENT') continue;
        throw e;
      }
      if (fs.readFileSync(aside, 'utf8') !== text) {
        try { fs.linkSync(aside, lockFile); } catch (e) { /* a third start took it: the next round says so */ }
      }
      fs.unlinkSync(aside);
    }
  } finally {
    fs.rmSync(draft, { force: true });
  }
  return () => {
    try {
      if (fs.readFileSync(lockFile, 'utf8') === mine) fs.unlinkSync(lockFile);
    } catch (e) { /* gone already */ }
  };
}

module.exports = { lockDataFile };
