# SPDX-FileCopyrightText: 2026 The Pallistrom authors
# SPDX-License-Identifier: MIT
# shellcheck shell=bash

# Ed25519 signatures with the maintainer's key. To be sourced after common.sh.
#
# The key is held by a variable of this shell alone: it stands in no argument, no environment and no
# file of ours, where others could read it.

signingKey=
sourcesFolder=$PWD

# The private key that the seed in base64 stands for, as PEM.
key_of_seed() {
    printf '%s\n' '-----BEGIN PRIVATE KEY-----'
    {
        printf '\x30\x2e\x02\x01\x00\x30\x05\x06\x03\x2b\x65\x70\x04\x22\x04\x20'
        base64 -d <<<"$1"
    } | base64
    printf '%s\n' '-----END PRIVATE KEY-----'
}

# take_signing_key FILE: from a file, or from $PALLISTROM_SIGNING_KEY if none is named; as PEM, or as
# 32 bytes in base64. What is started from here on does not find it in its environment.
take_signing_key() {
    local file=$1 text=${PALLISTROM_SIGNING_KEY:-}
    unset PALLISTROM_SIGNING_KEY
    if [[ -n $file ]]; then
        [[ -r $file ]] || refuse "no key can be read from $file"
        case $(realpath "$file") in "$sourcesFolder"/*) refuse 'the key lies among the sources: keep it elsewhere' ;; esac
        [[ $(stat -L -c %a "$file") == ?00 ]] || refuse "others may read $file: chmod 600 it first"
        text=$(cat "$file")
    fi
    [[ -n $text ]] || refuse "no key: give it by --key FILE, or in \$PALLISTROM_SIGNING_KEY"
    if [[ $text != *-----BEGIN* ]]; then
        [[ $(base64 -d <<<"$text" 2>/dev/null | wc -c) == 32 ]] || refuse 'the key is neither PEM nor 32 bytes in base64'
        text=$(key_of_seed "$text")
    fi
    openssl pkey -noout -text <<<"$text" 2>/dev/null | grep -q '^ED25519 Private-Key' || refuse 'that is no Ed25519 key'
    signingKey=$text
}

# As the program wants it, 32 bytes in base64.
public_key() {
    openssl pkey -pubout -outform DER <<<"$signingKey" | tail -c 32 | base64
}

# signature_of FILE: in base64, on one line.
signature_of() {
    openssl pkeyutl -sign -rawin -inkey /dev/stdin -in "$1" <<<"$signingKey" | base64 -w 0
}

# is_signature_of FILE BASE64
is_signature_of() {
    openssl pkeyutl -verify -rawin -inkey /dev/stdin -in "$1" -sigfile <(base64 -d <<<"$2") <<<"$signingKey" >/dev/null
}
