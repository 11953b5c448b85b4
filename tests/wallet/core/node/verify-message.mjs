// Verifies an agent's message signature with the reference libraries, reading the message as the
// approval sheet showed it: "0x" and hex digits are those bytes, anything else is the text's UTF-8.
// usage: node verify-message.mjs <evm|solana> <shown message> <signature "0x…"> <EVM address | Base58 key>
// prints {"signer": <recovered EVM address>, "valid": <bool>} as one line of JSON
import { verifyMessage, getBytes, getAddress, toUtf8Bytes } from 'ethers';
import { ed25519 } from '@noble/curves/ed25519';
import { PublicKey } from '@solana/web3.js';

const [kind, shown, signature, account] = process.argv.slice(2);
const bytes = /^0x([0-9a-fA-F]{2})*$/.test(shown) ? getBytes(shown) : toUtf8Bytes(shown);
if (kind === 'evm') {
  const signer = verifyMessage(bytes, signature);
  console.log(JSON.stringify({ signer, valid: signer === getAddress(account) }));
} else {
  const valid = ed25519.verify(getBytes(signature), bytes, new PublicKey(account).toBytes());
  console.log(JSON.stringify({ valid }));
}
