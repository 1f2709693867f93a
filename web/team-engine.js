// The team round's engine module for the team page: the table readers, the corrections and the
// messenger links behind plain JavaScript functions (team-api.json declares them). Loaded only
// when the team page is first opened.
import createTeamEngine from "./brimora-team.mjs";
import { caller, compileFrom, instantiate } from "./engine-call.js";
import { bindEngine } from "./team-binding.js";

// Resolves to the functions team-api.json declares, with maxTeamFileBytes as its value.
export async function loadTeamEngine() {
  const url = new URL("brimora-team.wasm", import.meta.url);
  const engine = await instantiate(createTeamEngine, () => compileFrom(url));
  const bound = bindEngine(caller(engine));
  return { ...bound, maxTeamFileBytes: bound.maxTeamFileBytes() };
}
