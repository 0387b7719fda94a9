'use strict';
// The picture storage: an SSH server with password log-in for one account and an SFTP
// subsystem whose root is a folder of the data folder. Paths are taken relative to that root
// and can never leave it.
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { Server, utils } = require('ssh2');

const { STATUS_CODE } = utils.sftp;

function sameText(a, b) {
  const x = crypto.createHash('sha256').update(String(a)).digest();
  const y = crypto.createHash('sha256').update(String(b)).digest();
  return crypto.timingSafeEqual(x, y);
}

// Made on first start, then kept in the data folder.
function writeAtomically(file, text, mode) {
  // A key cut short (a full disk, a kill mid-write) would stop every later start.
  const tmp = `${file}.${process.pid}.tmp`;
  fs.writeFileSync(tmp, text, { mode });
  fs.renameSync(tmp, file);
}

function loadHostKey(dataDir) {
  const keyFile = path.join(dataDir, 'ssh_host_ed25519_key');
  let parsed = fs.existsSync(keyFile) ? utils.parseKey(fs.readFileSync(keyFile)) : null;
  if (!parsed || parsed instanceof Error) {
    // About one ed25519 key in 150 that the SSH library makes is one its own parser refuses
    // ("Malformed OpenSSH private key"): make another until one reads back.
    let pair;
    for (let attempt = 0; attempt < 20; attempt++) {
      pair = utils.generateKeyPairSync('ed25519');
      parsed = utils.parseKey(pair.private);
      if (!(parsed instanceof Error)) break;
    }
    if (parsed instanceof Error) throw parsed;
    writeAtomically(keyFile, pair.private, 0o600);
    writeAtomically(`${keyFile}.pub`, `${parsed.type} ${parsed.getPublicSSH().toString('base64')}\n`, 0o644);
  }
  const privateKey = fs.readFileSync(keyFile);
  const blob = parsed.getPublicSSH();
  const publicLine = `${parsed.type} ${blob.toString('base64')}`;
  if (!fs.existsSync(`${keyFile}.pub`)) writeAtomically(`${keyFile}.pub`, `${publicLine}\n`, 0o644);
  const fingerprint = `SHA256:${crypto.createHash('sha256').update(blob).digest('base64').replace(/=+$/, '')}`;
  return { privateKey, publicLine, fingerprint };
}

// Maps a client path onto the root: "/a/../b", "a/b" and "../../b" all stay inside.
function virtualPath(p) {
  return path.posix.resolve('/', String(p).replace(/\\/g, '/'));
}

function localPath(root, p) {
  if (String(p).includes('\0')) return null;
  return path.join(root, virtualPath(p));
}

function statusOf(err) {
  switch (err && err.code) {
    case 'ENOENT': case 'ENOTDIR': return STATUS_CODE.NO_SUCH_FILE;
    case 'EACCES': case 'EPERM': return STATUS_CODE.PERMISSION_DENIED;
    default: return STATUS_CODE.FAILURE;
  }
}

function attrsOf(st) {
  return {
    mode: st.mode, uid: st.uid, gid: st.gid, size: st.size,
    atime: Math.floor(st.atimeMs / 1000), mtime: Math.floor(st.mtimeMs / 1000),
  };
}

function longName(name, st) {
  const type = st.isDirectory() ? 'd' : '-';
  const perms = ['r', 'w', 'x'];
  let bits = '';
  for (let i = 8; i >= 0; i--) bits += st.mode & (1 << i) ? perms[(8 - i) % 3] : '-';
  return `${type}${bits} 1 velmora velmora ${st.size} ${new Date(st.mtimeMs).toISOString().slice(0, 10)} ${name}`;
}

function serveSftp(sftp, root, log) {
  const handles = new Map();
  let next = 0;
  const newHandle = (value) => {
    const h = Buffer.alloc(4);
    h.writeUInt32BE(next++);
    handles.set(h.toString('hex'), value);
    return h;
  };
  const handleOf = (h) => handles.get(Buffer.from(h).toString('hex'));
  const fail = (id, err) => sftp.status(id, statusOf(err), err && err.code ? err.code : 'failure');
  const resolve = (id, p) => {
    const local = localPath(root, p);
    if (local === null) sftp.status(id, STATUS_CODE.BAD_MESSAGE, 'bad path');
    return local;
  };

  sftp.on('OPEN', (id, filename, flags, attrs) => {
    const local = resolve(id, filename);
    if (local === null) return;
    const mode = utils.sftp.flagsToString(flags);
    if (!mode) return sftp.status(id, STATUS_CODE.FAILURE, 'unsupported open flags');
    log('open', virtualPath(filename), mode);
    fs.open(local, mode, (attrs && attrs.mode) || 0o644, (err, fd) => {
      if (err) return fail(id, err);
      fs.fstat(fd, (e2, st) => {
        if (!e2 && st.isDirectory()) {
          fs.close(fd, () => {});
          return sftp.status(id, STATUS_CODE.FAILURE, 'is a directory');
        }
        sftp.handle(id, newHandle({ fd, path: virtualPath(filename) }));
      });
    });
  });
  sftp.on('WRITE', (id, handle, offset, data) => {
    const h = handleOf(handle);
    if (!h || h.fd === undefined) return sftp.status(id, STATUS_CODE.FAILURE, 'bad handle');
    fs.write(h.fd, data, 0, data.length, offset, (err) => (err ? fail(id, err) : sftp.status(id, STATUS_CODE.OK)));
  });
  sftp.on('READ', (id, handle, offset, length) => {
    const h = handleOf(handle);
    if (!h || h.fd === undefined) return sftp.status(id, STATUS_CODE.FAILURE, 'bad handle');
    const buf = Buffer.alloc(Math.min(length, 256 * 1024));
    fs.read(h.fd, buf, 0, buf.length, offset, (err, n) => {
      if (err) return fail(id, err);
      if (n === 0) return sftp.status(id, STATUS_CODE.EOF);
      sftp.data(id, buf.subarray(0, n));
    });
  });
  sftp.on('FSTAT', (id, handle) => {
    const h = handleOf(handle);
    if (!h) return sftp.status(id, STATUS_CODE.FAILURE, 'bad handle');
    if (h.fd === undefined) {
      return fs.stat(h.local, (err, st) => (err ? fail(id, err) : sftp.attrs(id, attrsOf(st))));
    }
    fs.fstat(h.fd, (err, st) => (err ? fail(id, err) : sftp.attrs(id, attrsOf(st))));
  });
  sftp.on('FSETSTAT', (id) => sftp.status(id, STATUS_CODE.OK));
  sftp.on('SETSTAT', (id, p) => {
    const local = resolve(id, p);
    if (local === null) return;
    fs.stat(local, (err) => (err ? fail(id, err) : sftp.status(id, STATUS_CODE.OK)));
  });
  sftp.on('CLOSE', (id, handle) => {
    const key = Buffer.from(handle).toString('hex');
    const h = handles.get(key);
    if (!h) return sftp.status(id, STATUS_CODE.FAILURE, 'bad handle');
    handles.delete(key);
    if (h.fd === undefined) return sftp.status(id, STATUS_CODE.OK);
    fs.close(h.fd, (err) => {
      if (!err) log('close', h.path);
      return err ? fail(id, err) : sftp.status(id, STATUS_CODE.OK);
    });
  });
  const stat = (fn) => (id, p) => {
    const local = resolve(id, p);
    if (local === null) return;
    fn(local, (err, st) => (err ? fail(id, err) : sftp.attrs(id, attrsOf(st))));
  };
  sftp.on('STAT', stat(fs.stat));
  sftp.on('LSTAT', stat(fs.lstat));
  sftp.on('REMOVE', (id, p) => {
    const local = resolve(id, p);
    if (local === null) return;
    fs.stat(local, (e, st) => {
      if (e) return fail(id, e);
      if (st.isDirectory()) return sftp.status(id, STATUS_CODE.FAILURE, 'is a directory');
      fs.unlink(local, (err) => {
        if (!err) log('remove', virtualPath(p));
        return err ? fail(id, err) : sftp.status(id, STATUS_CODE.OK);
      });
    });
  });
  sftp.on('MKDIR', (id, p) => {
    const local = resolve(id, p);
    if (local === null) return;
    fs.mkdir(local, (err) => {
      if (!err) log('mkdir', virtualPath(p));
      return err ? fail(id, err) : sftp.status(id, STATUS_CODE.OK);
    });
  });
  sftp.on('RMDIR', (id, p) => {
    const local = resolve(id, p);
    if (local === null) return;
    if (virtualPath(p) === '/') return sftp.status(id, STATUS_CODE.PERMISSION_DENIED, 'root');
    fs.rmdir(local, (err) => (err ? fail(id, err) : sftp.status(id, STATUS_CODE.OK)));
  });
  sftp.on('RENAME', (id, from, to) => {
    const a = resolve(id, from);
    if (a === null) return;
    const b = resolve(id, to);
    if (b === null) return;
    fs.stat(b, (e) => {
      if (!e) return sftp.status(id, STATUS_CODE.FAILURE, 'target exists');
      fs.rename(a, b, (err) => (err ? fail(id, err) : sftp.status(id, STATUS_CODE.OK)));
    });
  });
  sftp.on('REALPATH', (id, p) => {
    const v = virtualPath(p === '' ? '.' : p);
    sftp.name(id, [{ filename: v, longname: v, attrs: {} }]);
  });
  sftp.on('OPENDIR', (id, p) => {
    const local = resolve(id, p);
    if (local === null) return;
    fs.readdir(local, (err, names) => {
      if (err) return fail(id, err);
      sftp.handle(id, newHandle({ local, names: ['.', '..', ...names], done: false }));
    });
  });
  sftp.on('READDIR', (id, handle) => {
    const h = handleOf(handle);
    if (!h || !h.names) return sftp.status(id, STATUS_CODE.FAILURE, 'bad handle');
    if (h.done) return sftp.status(id, STATUS_CODE.EOF);
    h.done = true;
    const entries = [];
    for (const name of h.names) {
      try {
        const st = fs.lstatSync(path.join(h.local, name));
        entries.push({ filename: name, longname: longName(name, st), attrs: attrsOf(st) });
      } catch (e) { /* vanished meanwhile */ }
    }
    if (!entries.length) return sftp.status(id, STATUS_CODE.EOF);
    sftp.name(id, entries);
  });
  sftp.on('end', () => {
    for (const h of handles.values()) if (h.fd !== undefined) fs.close(h.fd, () => {});
    handles.clear();
  });
}

function startSftp({ port, hostKey, user, password, root, log }) {
  const server = new Server({ hostKeys: [hostKey.privateKey] }, (client) => {
    client.on('error', () => {});
    client.on('authentication', (ctx) => {
      if (ctx.method === 'password' && sameText(ctx.username, user) && sameText(ctx.password, password)) {
        ctx.accept();
      } else {
        ctx.reject(['password']);
      }
    });
    client.on('ready', () => {
      client.on('session', (acceptSession) => {
        const session = acceptSession();
        session.on('sftp', (acceptSftp) => serveSftp(acceptSftp(), root, log));
      });
    });
  });
  return new Promise((resolveListen, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      server.removeListener('error', reject);
      resolveListen({ server, port: server.address().port });
    });
  });
}

module.exports = { startSftp, loadHostKey, virtualPath };
