// Shared links' recordings: a recording deflated (the browser's own deflate-raw) and written
// as base64url in a fragment "#replay=...", and read back within the recording size limit.
// Nothing here touches the page, so that node can fuzz it (tests/web/share-link.test.js).

// The largest recording a reader takes (MaxRecordingBytes in game/recording.h).
export const MAX_RECORDING_BYTES = 16 * 1024 * 1024;
// The longest fragment such a recording can need: deflate's stored blocks add 5 bytes to each
// 65,535, and base64 writes 3 bytes as 4 characters.
const MAX_DEFLATED_BYTES = MAX_RECORDING_BYTES + 5 * Math.ceil(MAX_RECORDING_BYTES / 65535);
export const MAX_FRAGMENT_CHARS = Math.ceil(MAX_DEFLATED_BYTES / 3) * 4;
export const PREFIX = '#replay=';

export const base64OfBytes = (bytes) => {
  let raw = '';
  for (let i = 0; i < bytes.length; i += 0x8000) raw += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(raw);
};
export const bytesOfBase64 = (text) => {
  const raw = atob(text);
  const bytes = new Uint8Array(raw.length);
  for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
  return bytes;
};

async function deflate(bytes) {
  const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

// Inflates at most `limit` bytes, chunk by chunk: a stream that would give more is cancelled.
async function inflateBounded(bytes, limit) {
  const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
  const chunks = [];
  let total = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      total += value.length;
      if (total > limit) {
        reader.cancel().catch(() => {});
        return { why: 'File troppo grande per un replay' };
      }
      chunks.push(value);
    }
  } catch {
    return { why: 'Link del replay danneggiato' };
  }
  const out = new Uint8Array(total);
  let at = 0;
  for (const chunk of chunks) {
    out.set(chunk, at);
    at += chunk.length;
  }
  return { bytes: out };
}

// The fragment for a recording: "#replay=" and its deflated bytes in base64url.
export async function fragmentOfRecording(bytes) {
  const base64 = base64OfBytes(await deflate(bytes));
  return PREFIX + base64.replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

// The recording a fragment carries: { bytes } or { why } in the player's words; null when the
// fragment is no shared recording at all. Never reads past the recording size limit, and
// refuses a fragment longer than such a recording can need before decoding anything.
export async function recordingOfFragment(fragment) {
  if (typeof fragment !== 'string' || !fragment.startsWith(PREFIX)) return null;
  const text = fragment.slice(PREFIX.length);
  if (text.length > MAX_FRAGMENT_CHARS) return { why: 'Link del replay troppo lungo' };
  if (text.length % 4 === 1 || !/^[A-Za-z0-9_-]*$/.test(text)) return { why: 'Link del replay non valido' };
  if (typeof DecompressionStream !== 'function') return { why: 'Questo browser non apre i link dei replay' };
  let deflated;
  try {
    deflated = bytesOfBase64(text.replace(/-/g, '+').replace(/_/g, '/'));
  } catch {
    return { why: 'Link del replay non valido' };
  }
  return inflateBounded(deflated, MAX_RECORDING_BYTES);
}
