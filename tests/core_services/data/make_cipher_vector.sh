#!/bin/sh
# Makes the outside cipher vectors of the password cipher test with the openssl command line,
# independently of Velmora's code. The key text is a test value only.
KEYTEXT=velmoratestkey0123456789abcdefgh
# AES key: the first 32 hexadecimal digits of SHA-256(key text), taken as ASCII bytes.
KEYHEX=$(printf '%s' "$KEYTEXT" | openssl dgst -sha256 -r | cut -c1-32 | tr -d '\n' | xxd -p -c 64)
# Initialisation vector: 16 Base64-alphabet characters, as every writer uses.
IVHEX=$(printf '%s' 'Zk3Jd8Fh2Ws6Yc1T' | xxd -p -c 64)
# Plain text: a 16-character random prefix, then the password.
printf '%s' 'Qx9Lm2Pa7Rt4Vb8NPässwort-秘密-🔑' | openssl enc -aes-256-cbc -K "$KEYHEX" -iv "$IVHEX" -base64 -A; echo
printf '%s' 'Qx9Lm2Pa7Rt4Vb8NVEL_4711_mora' | openssl enc -aes-256-cbc -K "$KEYHEX" -iv "$IVHEX" -base64 -A; echo
