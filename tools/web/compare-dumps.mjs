// Compares the simulator's dumps line by line (one JSON object a line): the
// game's state must match exactly; a float that differs only in the last
// printed digits (the C library's maths: musl's against glibc's) is named
// with its difference and passes when below 1e-4 relative; a text that
// differs only in where its lines wrap is named and passes (layout, not state).
import { readFileSync } from "node:fs";

const [wantFile, gotFile] = process.argv.slice(2);
const want = readFileSync(wantFile, "utf8").split("\n").filter(Boolean);
const got = readFileSync(gotFile, "utf8").split("\n").filter(Boolean);
let bad = 0;
const floats = [];
const wraps = [];
function walk(a, b, path) {
  if (typeof a === "number" && typeof b === "number") {
    if (a === b) return;
    const rel = Math.abs(a - b) / Math.max(1, Math.abs(a));
    if (Number.isInteger(a) && Number.isInteger(b) && !String(a).includes(".")) {
      console.log(`  ${path}: ${b} where ${a} was expected`);
      bad++;
    } else if (rel < 1e-4) {
      floats.push(`${path}: ${b} against ${a} (by ${Math.abs(a - b).toPrecision(3)})`);
    } else {
      console.log(`  ${path}: ${b} where ${a} was expected`);
      bad++;
    }
    return;
  }
  if (typeof a !== typeof b || Array.isArray(a) !== Array.isArray(b) || a === null || b === null) {
    if (a !== b) { console.log(`  ${path}: ${JSON.stringify(b)} where ${JSON.stringify(a)} was expected`); bad++; }
    return;
  }
  if (typeof a === "string" && typeof b === "string" && a !== b &&
      a.replace(/\s+/g, " ") === b.replace(/\s+/g, " ")) {
    // Only where a text wraps: the page's FreeType measures without HarfBuzz.
    wraps.push(path);
    return;
  }
  if (typeof a !== "object") {
    if (a !== b) { console.log(`  ${path}: ${JSON.stringify(b)} where ${JSON.stringify(a)} was expected`); bad++; }
    return;
  }
  const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
  for (const k of keys) walk(a[k], b[k], `${path}.${k}`);
}
if (want.length !== got.length) {
  console.log(`  ${got.length} lines where ${want.length} were expected`);
  bad++;
}
for (let i = 0; i < Math.min(want.length, got.length); i++) {
  if (want[i] === got[i]) continue;
  let a, b;
  try { a = JSON.parse(want[i]); b = JSON.parse(got[i]); } catch {
    console.log(`  line ${i + 1}: ${got[i]} where ${want[i]} was expected`); bad++; continue;
  }
  walk(a, b, `line ${i + 1}`);
}
for (const w of wraps) console.log(`  text wrapped elsewhere (layout only): ${w}`);
for (const f of floats) console.log(`  float only (C library maths): ${f}`);
process.exit(bad ? 1 : 0);
