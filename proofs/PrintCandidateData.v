(* The candidate's field data and quadratic matrix, evaluated from the definitions and printed
   for tests/coq/compare-candidate-data.sh, which holds them against what dovalin builds.
   Not part of _CoqProject: the script runs it with coqc after the proofs are built.

   What is printed equals the statement file's definitions entry by entry (CheckerSound.v):
   field_base u = baseZ u (field_base_Z) and field_width u = widthZ u (field_width_Z), and
   quad a b = quad_rows[a][b] (quad_Z), each given field_ok, which is printed first. baseZ and
   widthZ read field_table, equal to field_low_spread cell by cell (field_table_nth in
   CandidateData.v). *)

From mathcomp Require Import all_ssreflect.
From Coq Require Import ZArith.
From Delta3 Require Import CandidateData Checker.

Local Open Scope Z_scope.

(* field_ok: true *)
Eval vm_compute in field_ok.

(* field_base of cells 0, ..., 547 *)
Eval vm_compute in [seq baseZ u | u <- iota 0 548].

(* field_width of cells 0, ..., 547 *)
Eval vm_compute in [seq widthZ u | u <- iota 0 548].

(* quad, row by row *)
Eval vm_compute in quad_rows.
