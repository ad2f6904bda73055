import { serve, launch, openGame, state, play } from "./harness.mjs";
import { readFileSync } from "node:fs";
const srv = await serve("/work/wt/web/build-web");
const b = await launch();
const p = await openGame(b, srv.url, { touch: true });
let moves = 0;
await p.exposeFunction("countMove", () => { moves++; });
await p.evaluate(() => document.getElementById("canvas").addEventListener("touchmove", () => window.countMove(), {capture:true}));
const text = readFileSync("/work/wt/web/tests/scenarios/front/full_loop.scn", "utf8").split("\n");
const i6 = text.findIndex(l => l.includes("stage 6"));
const t0 = Date.now();
await play(p, text.slice(0, i6).join("\n"), { checked: ["scene", "members.toolStage"] });
console.log("to stage 6", (Date.now()-t0)/1000, (await state(p)).time, "moves", moves);
moves = 0;
const lines = text.slice(i6, i6 + 8);
for (const l of lines) {
  const g0 = (await state(p)).time; const r0 = Date.now(); const m0 = moves;
  await play(p, l);
  const s = await state(p);
  console.log(l.slice(0, 30), "game", (s.time-g0).toFixed(2), "real", ((Date.now()-r0)/1000).toFixed(2), "moves", moves-m0, [1,2,3,4,5].map(k => s.nodes[`floorStains[${k}]`].opacity).join(","));
}
await b.close(); await srv.close();
