// What the browser tests share: Debian's chromium found on PATH, and how many colours a
// screenshot has (a picture of one colour is a page that drew nothing).
import { execFileSync } from "node:child_process";

export function Chromium() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // the next name
    }
  }
  throw new Error("no chromium on PATH (make browser-deps installs Debian's)");
}

// `png` as pngjs reads it.
export function DistinctColours(png) {
  const seen = new Set();
  for (let i = 0; i < png.data.length; i += 4) {
    seen.add((png.data[i] << 16) | (png.data[i + 1] << 8) | png.data[i + 2]);
  }
  return seen.size;
}
