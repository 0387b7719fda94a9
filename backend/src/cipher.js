'use strict';
// Velmora's password cipher: AES-256-CBC under the first 32 hex digits of SHA-256(key text),
// over a 16-character random prefix followed by the password. The IV is not stored; the
// prefix absorbs it, so prefix and IV must both be Base64 characters.
const crypto = require('crypto');

function cipherKey(keyText) {
  const hex = crypto.createHash('sha256').update(Buffer.from(keyText, 'utf8')).digest('hex');
  return Buffer.from(hex.slice(0, 32), 'ascii');
}

function randomText() {
  return crypto.randomBytes(16).toString('base64').slice(0, 16);
}

function encrypt(keyText, password) {
  if (password === null || password === undefined) return password;
  const iv = Buffer.from(randomText(), 'ascii');
  const c = crypto.createCipheriv('aes-256-cbc', cipherKey(keyText), iv);
  return Buffer.concat([c.update(Buffer.from(randomText() + password, 'utf8')), c.final()]).toString('base64');
}

function decrypt(keyText, text) {
  if (text === null || text === undefined) return text;
  const iv = Buffer.from(randomText(), 'ascii');
  const d = crypto.createDecipheriv('aes-256-cbc', cipherKey(keyText), iv);
  const plain = Buffer.concat([d.update(Buffer.from(text, 'base64')), d.final()]).toString('utf8');
  return [...plain].slice(16).join('');
}

module.exports = { encrypt, decrypt };
